// A colour channel as the converters hand it to the colour system and back: limited to 0 to 1
// and scaled to a top value (65535 for a 16-bit channel, 255 for a byte), rounded half up.
#pragma once
#include <algorithm>
#include <cmath>

#if defined(__SSE__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

namespace Qvist {

// The channel within 0 to 1; a NaN channel as 0, so the scaled value is always in range.
inline float unitChannel(float channel) {
#if defined(__SSE__) || defined(_M_X64)
    // maxss keeps its second operand when the first is NaN; no branch for any value.
    const __m128 low = _mm_max_ss(_mm_set_ss(channel), _mm_setzero_ps());
    return _mm_cvtss_f32(_mm_min_ss(low, _mm_set_ss(1.0f)));
#else
    return std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
#endif
}

inline unsigned scaledChannel(float channel, unsigned top) {
    return static_cast<unsigned>(unitChannel(channel) * static_cast<float>(top) + 0.5f);
}

} // namespace Qvist
