// A progress bar: an int value inside a fixed range, or, without a range, an endless marquee
// that ignores values.
#pragma once
#include "ui/components/base/Visible.h"

namespace Qvist::XUL {

class ProgressBar : public Visible {
public:
    explicit ProgressBar(SmartPtr<Toolkit> toolkit);
    // A range of -1 to -1 is no range. A bar with a range starts at its minimum.
    ProgressBar(SmartPtr<Toolkit> toolkit, int min, int max);

    void realise() override;

    int getMin() const { return min; }
    int getMax() const { return max; }
    // Throws "Progress Bar Exception" for a value outside the range; the value is kept even
    // then, but not shown.
    void setValue(int v);

private:
    bool isMarquee() const { return min == -1 && max == -1; }

    int min;
    int max;
    int value;
};

} // namespace Qvist::XUL
