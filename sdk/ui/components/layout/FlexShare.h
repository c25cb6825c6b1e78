// Sharing extra space among children (or grid columns) by their flex, one after the other:
// each gets its flex times the current share, and the share is recomputed from what is left.
#pragma once
#include <cstdint>

namespace Qvist::XUL {

class FlexShare {
public:
    FlexShare(uint32_t extra, float totalFlex);

    // What is still to be shared.
    uint32_t extra() const { return extra_; }
    // The space given to an item of this flex, between 0 and what is left. The item that uses up
    // the flex takes all that is left, so nothing is lost to rounding.
    uint32_t grant(float flex) const;
    // Notes that an item of this flex took `taken` of the extra space.
    void take(float flex, uint32_t taken);

private:
    void recompute();
    bool exhausted(float flex) const;

    uint32_t extra_;
    float totalFlex_;
    float remainingFlex_;
    float share_ = 0;
};

} // namespace Qvist::XUL
