#include "ui/components/layout/FlexShare.h"

#include <cmath>

namespace Qvist::XUL {

namespace {

// A flex left over after float subtraction (0.1 + 0.2 + 0.7 less each of them leaves about
// 1e-8) counts as none when it is this small against the total.
constexpr float kResidue = 1e-5f;

// Truncation forgives this much float error, so 0.2 of a share computed as 999.99997 is 200.
constexpr float kSlack = 1e-3f;

float truncated(float value) {
    return std::trunc(value + kSlack);
}

// The float truncated toward zero, kept within [0, limit].
uint32_t truncatedWithin(float value, uint32_t limit) {
    value = truncated(value);
    if (!(value > 0))
        return 0;
    if (value >= static_cast<float>(limit))
        return limit;
    return static_cast<uint32_t>(value);
}

} // namespace

FlexShare::FlexShare(uint32_t extra, float totalFlex)
    : extra_(extra), totalFlex_(totalFlex), remainingFlex_(totalFlex) {
    recompute();
}

bool FlexShare::exhausted(float flex) const {
    return std::fabs(flex) <= kResidue * std::fabs(totalFlex_);
}

void FlexShare::recompute() {
    // Per unit of flex, so it may exceed what is left; each grant is kept within it.
    share_ = exhausted(remainingFlex_) || !(remainingFlex_ > 0) ? 0.0f : truncated(extra_ / remainingFlex_);
}

uint32_t FlexShare::grant(float flex) const {
    if (!(flex > 0) || !(totalFlex_ > 0))
        return 0;
    if (exhausted(remainingFlex_ - flex))
        return extra_;
    return truncatedWithin(flex * share_, extra_);
}

void FlexShare::take(float flex, uint32_t taken) {
    extra_ = taken < extra_ ? extra_ - taken : 0;
    remainingFlex_ -= flex;
    recompute();
}

} // namespace Qvist::XUL
