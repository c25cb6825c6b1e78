// Tagged attribute texts ("[INTEGER]12", "[BOOLEAN]true", any other text) of any bytes, read as
// the page parser reads them (a text no kind reads, such as a malformed path, stays the text it
// was): what one reading gives is written back as a text that reads back to itself.
#include "core/Exception.h"
#include "dom/Attribute.h"

#include "fuzz/support/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using Qvist::Dom::Attribute;

Attribute read(const std::string& text) {
    try {
        return Attribute::fromString(text);
    } catch (const Qvist::Exception&) {
        return Attribute(text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Attribute first = read(text);
    const std::string written = first.serialise();
    const Attribute second = read(written);
    QvFuzz::check(second.getType() == first.getType());
    QvFuzz::check(second.serialise() == written);
    QvFuzz::check(second.toString() == first.toString());
    return 0;
}
