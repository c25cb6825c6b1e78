#include "services/Crc32.h"

#include <zlib.h>

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace Qvist::Services {

namespace {

// zlib takes lengths as 32-bit counts.
uint32_t zlibCrc(uint32_t crc, const unsigned char* bytes, size_t n) {
    while (n > 0) {
        const uInt piece = static_cast<uInt>(std::min<size_t>(n, size_t{1} << 30));
        crc = static_cast<uint32_t>(crc32(crc, bytes, piece));
        bytes += piece;
        n -= piece;
    }
    return crc;
}

#if defined(__x86_64__)
constexpr size_t kFoldBlock = 64;

inline __m128i load(const unsigned char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// A lane moved forward by the distance `by` stands for, added to the lane met there.
__attribute__((target("pclmul"))) inline __m128i fold(__m128i lane, __m128i by, __m128i next) {
    const __m128i low = _mm_clmulepi64_si128(lane, by, 0x00);
    const __m128i high = _mm_clmulepi64_si128(lane, by, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

// The CRC register (not inverted) after `n` bytes, n at least 64 and a multiple of 16: four lanes
// of 16 bytes are folded forward 64 bytes at a time, then into one lane, which folds the rest
// 16 bytes at a time; the 128-bit remainder is reduced to 32 bits by Barrett reduction. The
// constants are powers of x modulo the polynomial, bit-reflected.
__attribute__((target("pclmul,sse4.1"))) uint32_t foldedCrc(uint32_t crc, const unsigned char* p,
                                                               size_t n) {
    const __m128i by64 = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
    const __m128i by16 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
    const __m128i by4 = _mm_set_epi64x(0, 0x163cd6124);
    const __m128i barrett = _mm_set_epi64x(0x1f7011641, 0x1db710641);
    const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
    __m128i x1 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x2 = load(p + 16), x3 = load(p + 32), x4 = load(p + 48);
    p += kFoldBlock;
    n -= kFoldBlock;
    for (; n >= kFoldBlock; p += kFoldBlock, n -= kFoldBlock) {
        x1 = fold(x1, by64, load(p));
        x2 = fold(x2, by64, load(p + 16));
        x3 = fold(x3, by64, load(p + 32));
        x4 = fold(x4, by64, load(p + 48));
    }
    x1 = fold(fold(fold(x1, by16, x2), by16, x3), by16, x4);
    for (; n >= 16; p += 16, n -= 16)
        x1 = fold(x1, by16, load(p));
    // 128 bits to 64, then to 32 (each adding 32 zero bits to the message), then Barrett.
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(x1, by16, 0x10), _mm_srli_si128(x1, 8));
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 4), _mm_clmulepi64_si128(_mm_and_si128(x1, low32), by4, 0x00));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), barrett, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), barrett, 0x00);
    return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, t), 1));
}

bool canFold() {
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return can;
}
#endif

} // namespace

uint32_t crc32Of(uint32_t crc, const unsigned char* bytes, size_t n) {
#if defined(__x86_64__)
    if (n >= kFoldBlock && canFold()) {
        const size_t folded = n & ~size_t{15};
        crc = ~foldedCrc(~crc, bytes, folded);
        bytes += folded;
        n -= folded;
    }
#endif
    return zlibCrc(crc, bytes, n);
}

} // namespace Qvist::Services
