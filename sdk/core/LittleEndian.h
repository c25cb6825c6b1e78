// Little-endian integers and doubles in byte buffers, for formats given byte by byte: each
// value is stored and loaded one byte at a time, whatever the host's order and alignment.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

namespace Qvist::LittleEndian {

inline void storeU16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}
inline void storeU32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}
inline void storeU64(uint8_t* at, uint64_t value) {
    for (int i = 0; i < 8; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}
inline void storeI32(uint8_t* at, int32_t value) {
    storeU32(at, static_cast<uint32_t>(value));
}
inline void storeFloat(uint8_t* at, float value) {
    storeU32(at, std::bit_cast<uint32_t>(value));
}
inline void storeDouble(uint8_t* at, double value) {
    storeU64(at, std::bit_cast<uint64_t>(value));
}

inline uint16_t loadU16(const uint8_t* at) {
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}
inline uint32_t loadU32(const uint8_t* at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | at[i];
    return value;
}
inline uint64_t loadU64(const uint8_t* at) {
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | at[i];
    return value;
}
inline int32_t loadI32(const uint8_t* at) {
    return static_cast<int32_t>(loadU32(at));
}
inline float loadFloat(const uint8_t* at) {
    return std::bit_cast<float>(loadU32(at));
}
inline double loadDouble(const uint8_t* at) {
    return std::bit_cast<double>(loadU64(at));
}

} // namespace Qvist::LittleEndian
