// Loads arbitrary bytes as property XML, then saves and reloads what was read: loading must
// never crash, and what it read must survive its own round trip.
#include "core/BackingStore.h"
#include "properties/PropertyManager.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Qvist::SmartPtr<Qvist::BackingStore> in(new Qvist::BackingStore(0, nullptr));
    if (size > 0)
        in->write(reinterpret_cast<const char*>(data), size);
    Qvist::PropertyManager first;
    if (!first.load(in))
        return 0;
    Qvist::SmartPtr<Qvist::BackingStore> saved = first.save();
    Qvist::PropertyManager second;
    if (first.size() > 0 && !second.load(saved))
        std::abort();
    Qvist::SmartPtr<Qvist::BackingStore> again = second.save();
    size_t a = 0, b = 0;
    const char* pa = saved->getBuffer(&a);
    const char* pb = again->getBuffer(&b);
    if (a != b || (a > 0 && std::memcmp(pa, pb, a) != 0))
        std::abort();
    return 0;
}
