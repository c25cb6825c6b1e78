// The common body of the scroll bar, the slider and the spinner: a position inside an unsigned
// 64-bit range, moved in steps. The widget, not its control, decides every position.
#pragma once
#include "core/SmartPtr.h"
#include "ui/components/Orientation.h"
#include "ui/components/base/Visible.h"

#include <cstdint>
#include <limits>
#include <string>

namespace Qvist::XUL {

// `tellsRange`: whether the peer follows changes of the range and the position.
template <class PeerType, bool tellsRange> class RangeWidget : public Visible {
public:
    void realise() override { peer = constructPeer(kind_); }

    Orientation getOrientation() const { return orientation; }
    uint64_t getMin() const { return min; }
    uint64_t getMax() const { return max; }
    uint64_t getInc() const { return increment; }
    uint64_t getPos() const { return pos; }

    void setOrientation(Orientation value) {
        orientation = value;
        if (SmartPtr<PeerType> p = peer)
            p->setOrientation(orientation);
    }
    // The position is not clamped again.
    void setMin(uint64_t value) {
        min = value;
        if constexpr (tellsRange) {
            if (SmartPtr<PeerType> p = peer)
                p->setMin(min);
        }
    }
    void setMax(uint64_t value) {
        max = value;
        if constexpr (tellsRange) {
            if (SmartPtr<PeerType> p = peer)
                p->setMax(max);
        }
    }
    void setInc(uint64_t value) {
        increment = value;
        if constexpr (tellsRange) {
            if (SmartPtr<PeerType> p = peer)
                p->setInc(increment);
        }
    }
    // Lowered to max, then raised to min: a range with min above max yields min.
    void setPos(uint64_t value) {
        pos = value;
        if (pos > max)
            pos = max;
        if (pos < min)
            pos = min;
        if constexpr (tellsRange) {
            if (SmartPtr<PeerType> p = peer)
                p->setPos(pos);
        }
    }
    // One step up; the sum saturates, so a huge step or position ends at max instead of wrapping.
    void inc() {
        setPos(pos > std::numeric_limits<uint64_t>::max() - increment ? std::numeric_limits<uint64_t>::max()
                                                                      : pos + increment);
    }
    // One step down, never below min.
    void dec() { setPos(pos < min || pos - min < increment ? min : pos - increment); }

protected:
    RangeWidget(SmartPtr<Toolkit> toolkit, std::string kind, uint64_t min = 0, uint64_t max = 100,
                uint64_t increment = 1, uint64_t pos = 0)
        : Visible(toolkit), min(min), max(max), increment(increment), pos(pos), kind_(std::move(kind)) {}

    Orientation orientation = Orientation::Horizontal;
    uint64_t min;
    uint64_t max;
    uint64_t increment; // the step of inc and dec
    uint64_t pos;

private:
    std::string kind_;
};

} // namespace Qvist::XUL
