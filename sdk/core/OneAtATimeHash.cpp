#include "core/OneAtATimeHash.h"

namespace Qvist {

uint32_t oneAtATimeHash(const void* data, size_t length) {
    const auto* bytes = static_cast<const int8_t*>(data);
    uint32_t h = 0;
    for (size_t i = 0; i < length; ++i) {
        h += static_cast<uint32_t>(static_cast<int32_t>(bytes[i]));
        h *= 1025;
        h ^= h >> 6;
    }
    h *= 9;
    h ^= h >> 11;
    h *= 32769;
    return h;
}

} // namespace Qvist
