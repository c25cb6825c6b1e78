// Big-endian integers in byte buffers, for formats that store them most significant byte
// first (font files): each value is stored and loaded one byte at a time, whatever the host's
// order and alignment.
#pragma once
#include <cstddef>
#include <cstdint>

namespace Qvist::BigEndian {

inline void storeU16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value >> 8);
    at[1] = static_cast<uint8_t>(value);
}
inline void storeI16(uint8_t* at, int16_t value) {
    storeU16(at, static_cast<uint16_t>(value));
}
inline void storeU32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

inline uint16_t loadU16(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] << 8 | at[1]);
}
inline int16_t loadI16(const uint8_t* at) {
    return static_cast<int16_t>(loadU16(at));
}
inline uint32_t loadU32(const uint8_t* at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | at[i];
    return value;
}

} // namespace Qvist::BigEndian
