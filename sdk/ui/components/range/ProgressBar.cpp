#include "ui/components/range/ProgressBar.h"

#include "core/Exception.h"
#include "properties/NumberText.h"
#include "ui/components/peers/ProgressBarPeer.h"

namespace Qvist::XUL {

ProgressBar::ProgressBar(SmartPtr<Toolkit> toolkit) : ProgressBar(toolkit, -1, -1) {}

ProgressBar::ProgressBar(SmartPtr<Toolkit> toolkit, int min, int max)
    : Visible(toolkit), min(min), max(max), value(min == -1 && max == -1 ? 0 : min) {}

void ProgressBar::realise() {
    peer = constructPeer("ProgressBar");
    // A value refused earlier (or an empty range) leaves the new bar at its start: showing
    // the bar never throws.
    if (isMarquee() || (value >= min && value <= max))
        setValue(value);
}

void ProgressBar::setValue(int v) {
    value = v;
    if (isMarquee())
        return;
    if (v < min || v > max)
        throw Exception("Progress Bar Exception", "Value out of range: val = " + stringify<int>(v) +
                                                      " min = " + stringify<int>(min) +
                                                      " max = " + stringify<int>(max));
    if (SmartPtr<ProgressBarPeer> p = peer)
        p->setValue(v);
}

} // namespace Qvist::XUL
