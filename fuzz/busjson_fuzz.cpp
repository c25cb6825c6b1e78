// Any bytes parsed as the bus's json value; what parses is written back, compact and pretty,
// and must read back as the same value and the same text.
#include "tessel/Json.h"
#include "tessel/TesselException.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using TesselCore::json;
    json value;
    try {
        value = json::parse(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const TesselException&) {
        return 0;
    }
    std::string compact = value.stringify(false, 0, 0);
    json again = json::parse(compact);
    if (!(again == value) || again.stringify(false, 0, 0) != compact)
        std::abort();
    if (!(json::parse(value.stringify(true, 4, 0)) == value))
        std::abort();
    return 0;
}
