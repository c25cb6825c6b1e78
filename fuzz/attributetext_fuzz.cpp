// Tagged attribute texts ("[INTEGER]12", "[BOOLEAN]true", any other text) of any bytes: what
// one reading gives is written back as a text that reads back to itself.
#include "dom/Attribute.h"

#include "fuzz/support/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Qvist::Dom::Attribute;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Attribute first = Attribute::fromString(text);
    const std::string written = first.serialise();
    const Attribute second = Attribute::fromString(written);
    QvFuzz::check(second.getType() == first.getType());
    QvFuzz::check(second.serialise() == written);
    QvFuzz::check(second.toString() == first.toString());
    return 0;
}
