#include "devmode/Checksums.h"

#include "core/OneAtATimeHash.h"

#include <algorithm>

namespace Qvist {

uint32_t genChecksum(const char* data, unsigned length) {
    return oneAtATimeHash(data, length);
}

uint16_t genFletcherChecksum(const char* data, unsigned length) {
    const auto* bytes = reinterpret_cast<const int8_t*>(data);
    auto fold = [](uint16_t sum) { return static_cast<uint16_t>((sum & 0xFF) + (sum >> 8)); };
    uint16_t s1 = 0xFF, s2 = 0xFF;
    while (length > 0) {
        const unsigned block = std::min(21u, length);
        length -= block;
        for (unsigned i = 0; i < block; ++i) {
            s1 = static_cast<uint16_t>(s1 + static_cast<uint16_t>(static_cast<int16_t>(*bytes++)));
            s2 = static_cast<uint16_t>(s2 + s1);
        }
        s1 = fold(s1);
        s2 = fold(s2);
    }
    return static_cast<uint16_t>((fold(s2) & 0xFF) << 8 | (fold(s1) & 0xFF));
}

} // namespace Qvist
