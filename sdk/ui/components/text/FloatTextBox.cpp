#include "ui/components/text/FloatTextBox.h"

#include "ui/components/text/NumericText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Qvist::XUL {

FloatTextBox::FloatTextBox(SmartPtr<Toolkit> toolkit, float value, float increment, float minimum,
                           float maximum, int decimalPlaces)
    : SpinnerTextBox(toolkit, std::wstring()), minimum(minimum), maximum(maximum), increment(increment),
      decimalPlaces(decimalPlaces) {
    onChange.connect(this, &FloatTextBox::textChanged);
    onInput.connect(this, &FloatTextBox::textInputted);
    if (this->decimalPlaces == 0)
        this->decimalPlaces = placesOf(increment);
    recomputeMaxLen(false);
    setFloatValue(value);
}

int FloatTextBox::places() const {
    return std::clamp(decimalPlaces, 0, kMaxDecimalPlaces);
}

void FloatTextBox::recomputeMaxLen(bool widestBound) {
    float top = maximum;
    if (widestBound && maximum > 1 && minimum != 0)
        top = std::max(std::fabs(maximum), std::fabs(minimum));
    // The places, the point, the digits before it and a minus sign.
    setMaxLen(static_cast<uint64_t>(places()) + 1 + integerDigits(top) + (minimum < 0 ? 1 : 0));
}

float FloatTextBox::rounded(float x) const {
    return readDecimal(formatFixed(x, places()));
}

float FloatTextBox::numberOf(const std::wstring& text) const {
    const std::wstring filtered = filterDecimal(text, minimum < 0, true);
    return filtered.empty() ? minimum : readDecimal(filtered);
}

void FloatTextBox::setFloatValue(float x) {
    if (std::isnan(x))
        x = minimum;
    if (x > maximum)
        x = maximum;
    if (x < minimum)
        x = minimum;
    // Bounds that are not finite leave a finite number; adding 0 turns -0 into 0.
    x = std::clamp(x, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()) + 0.0f;
    TextBox::setValue(formatFixed(x, places()));
}

void FloatTextBox::setValue(const std::wstring& text) {
    setFloatValue(numberOf(text));
}

void FloatTextBox::inc() {
    step(increment);
}

void FloatTextBox::dec() {
    step(-increment);
}

void FloatTextBox::step(float by) {
    const float v = getFloatValue();
    float n = v + by;
    if (n > maximum)
        n = maximum;
    if (n < minimum)
        n = minimum;
    if (n != v)
        setFloatValue(n);
    setSelection(0, static_cast<int>(value.size()));
}

std::wstring FloatTextBox::getAttribute(const std::wstring& key) {
    if (key == L"inc" || key == L"increment")
        return formatPlain(increment);
    if (key == L"min")
        return formatPlain(minimum);
    if (key == L"max")
        return formatPlain(maximum);
    if (key == L"decimalplaces")
        return std::to_wstring(decimalPlaces);
    return TextBox::getAttribute(key);
}

void FloatTextBox::setIncrement(float step) {
    if (step > 0)
        increment = step;
}

void FloatTextBox::setMinimum(float x) {
    minimum = rounded(x);
}

void FloatTextBox::setMaximum(float x) {
    maximum = rounded(x);
    recomputeMaxLen(true);
}

float FloatTextBox::getFloatValue() const {
    return numberOf(getValue());
}

void FloatTextBox::textInputted(SmartPtr<TextChangeEventArg> arg) {
    std::wstring& text = arg->value;
    text = filterDecimal(text, minimum < 0, false);
    if (text.empty())
        return;
    const auto number = [](const std::wstring& t) {
        return t == L"-." || t == L"-" || t == L"." ? 0.0f : readDecimal(t);
    };
    if (number(text) > maximum) {
        text.pop_back();
        if (text.empty())
            return;
        if (number(text) > maximum)
            arg->cancel();
    }
    const size_t point = text.find(L'.');
    if (point != std::wstring::npos && text.size() - point - 1 > static_cast<size_t>(places()))
        text.resize(point + 1 + static_cast<size_t>(places()));
}

void FloatTextBox::textChanged(SmartPtr<TextChangeEventArg> arg) {
    const std::wstring filtered = filterDecimal(arg->value, minimum < 0, true);
    // A repaired bound is written in plain digits, so it reads back as the bound itself.
    if (filtered.empty() || readDecimal(filtered) < minimum)
        arg->value = formatDigits(minimum);
    else if (readDecimal(filtered) > maximum)
        arg->value = formatDigits(maximum);
    else
        arg->value = filtered;
}

} // namespace Qvist::XUL
