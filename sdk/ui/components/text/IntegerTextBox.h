// A whole-number box in [min, max] with a step: its first slots filter each keystroke and
// repair the text when editing ends, so the committed text is always a number in range.
#pragma once
#include "ui/components/text/SpinnerTextBox.h"

namespace Qvist::XUL {

class IntegerTextBox : public SpinnerTextBox {
public:
    // The text is `value` as given (not clamped); the bounds and step are stored unchecked.
    IntegerTextBox(SmartPtr<Toolkit> toolkit, int value, int incrementation, int min, int max);

    virtual void setIntValue(int v);
    void inc() override;
    void dec() override;
    std::wstring getAttribute(const std::wstring& key) override;

    // Ignored when max is below min; nothing is validated again.
    void setMinMax(int min, int max);
    // Ignored unless positive.
    void setIncrementation(int step);
    // The current text (the proposed one during a change) as a number, clamped to the int
    // range; 0 for an empty text.
    int getIntValue() const;
    int getMin() const { return min; }
    int getMax() const { return max; }
    int getIncrementation() const { return incrementation; }

    void textInputted(SmartPtr<TextChangeEventArg> arg);
    void textChanged(SmartPtr<TextChangeEventArg> arg);

private:
    void step(int64_t by);
    // Whether the range holds negative numbers.
    bool negatives() const { return min < 0 || max < 0; }

    int min;
    int max;
    int incrementation;
};

} // namespace Qvist::XUL
