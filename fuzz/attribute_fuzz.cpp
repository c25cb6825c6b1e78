// Attribute texts and serialised resources from arbitrary bytes: any text through fromString
// and any bytes through reconstruct give an attribute, null or a framework exception, never a
// read past the input, and the tagged text of what was read is a fixpoint.
#include "core/BackingStore.h"
#include "core/Exception.h"
#include "dom/Attribute.h"
#include "resources/Resource.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

void fixpoint(const Qvist::Dom::Attribute& a) {
    const std::string text = a.serialise();
    check(Qvist::Dom::Attribute::fromString(text).serialise() == text);
    (void)a.toString();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        fixpoint(Qvist::Dom::Attribute::fromString(text));
    } catch (const Qvist::Exception&) {
    }

    Qvist::SmartPtr<Qvist::BackingStore> bytes(new Qvist::BackingStore(0, nullptr));
    bytes->write(text.data(), text.size());
    try {
        if (Qvist::SmartPtr<Qvist::Resource> r = Qvist::Resource::reconstruct(bytes)) {
            fixpoint(Qvist::Dom::Attribute(static_cast<Qvist::RefCount*>(r.get())));
            (void)r->getXMLRepr();
        }
    } catch (const Qvist::Exception&) {
    }
    return 0;
}
