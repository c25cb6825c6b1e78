// A decimal-number box in [minimum, maximum] with a step and a number of decimal places: its
// first slots filter each keystroke and repair the text when editing ends; text set by a
// program is written in fixed notation.
#pragma once
#include "ui/components/text/SpinnerTextBox.h"

namespace Qvist::XUL {

class FloatTextBox : public SpinnerTextBox {
public:
    // With `decimalPlaces` 0, the places come from the increment (placesOf).
    FloatTextBox(SmartPtr<Toolkit> toolkit, float value, float increment, float minimum, float maximum,
                 int decimalPlaces);

    // Clamps and writes the number with the box's places.
    virtual void setFloatValue(float x);
    // Reads the number from the text and sets it with setFloatValue; an empty one is minimum.
    void setValue(const std::wstring& text) override;
    void inc() override;
    void dec() override;
    std::wstring getAttribute(const std::wstring& key) override;

    // Ignored unless positive.
    void setIncrement(float step);
    // The text and the length limit change only with the next setFloatValue.
    void setDecimalPlaces(int places) { decimalPlaces = places; }
    // Rounded to the box's places; setMaximum also sets the length limit again.
    void setMinimum(float x);
    void setMaximum(float x);
    // The current text (the proposed one during a change) as a number; minimum when empty.
    float getFloatValue() const;
    float getMinimum() const { return minimum; }
    float getMaximum() const { return maximum; }
    float getIncrement() const { return increment; }
    int getDecimalPlaces() const { return decimalPlaces; }

    void textInputted(SmartPtr<TextChangeEventArg> arg);
    void textChanged(SmartPtr<TextChangeEventArg> arg);

private:
    void step(float by);
    void recomputeMaxLen(bool widestBound);
    float rounded(float x) const;
    // The text's number, minimum when it holds none.
    float numberOf(const std::wstring& text) const;
    // The places in effect: decimalPlaces within 0 to kMaxDecimalPlaces.
    int places() const;

    float minimum;
    float maximum;
    float increment;
    int decimalPlaces;
};

} // namespace Qvist::XUL
