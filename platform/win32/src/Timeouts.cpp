// The factor by which framework time-outs are scaled (tests shorten them).
#include "qvplatform.h"

#include <atomic>
#include <cmath>
#include <cstdlib>

namespace {
double initialScale() {
    const char* s = std::getenv("QV_TIMEOUT_SCALE");
    if (!s || !*s)
        return 1.0;
    char* end = nullptr;
    double v = std::strtod(s, &end);
    // The whole string must parse as a positive number: "0.25" is taken, while "0.25s", "-1" and
    // "0" fall back to 1.0.
    return (end && *end == 0 && v > 0) ? v : 1.0;
}
std::atomic<double>& scale() {
    static std::atomic<double> value{initialScale()};
    return value;
}
} // namespace

namespace QvPlatform {

void setTimeoutScale(double factor) {
    scale() = factor > 0 ? factor : 1.0;
}
double timeoutScale() {
    return scale().load();
}

uint32_t scaledTimeout(uint32_t milliseconds) {
    // 0 (do not wait) and 0xFFFFFFFF (wait forever) are not durations, so they pass unscaled.
    if (milliseconds == 0xFFFFFFFFu || milliseconds == 0)
        return milliseconds;
    double v = std::round(milliseconds * scale().load());
    // A real wait must not turn into a poll: 3 ms at factor 0.1 rounds to 0 and comes back as 1.
    if (v < 1)
        return 1;
    // Capped one below 0xFFFFFFFF, so a long finite wait does not become an endless one.
    if (v >= 0xFFFFFFFEu)
        return 0xFFFFFFFEu;
    return static_cast<uint32_t>(v);
}

} // namespace QvPlatform
