#include "ui/components/text/IntegerTextBox.h"

#include "properties/NumberText.h"
#include "ui/components/text/NumericText.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace Qvist::XUL {

namespace {
// Above max becomes max, then below min becomes min.
int64_t clamped(int64_t v, int min, int max) {
    if (v > max)
        v = max;
    if (v < min)
        v = min;
    return v;
}
} // namespace

IntegerTextBox::IntegerTextBox(SmartPtr<Toolkit> toolkit, int value, int incrementation, int min, int max)
    : SpinnerTextBox(toolkit, stringifyW<int>(value)), min(min), max(max), incrementation(incrementation) {
    onChange.connect(this, &IntegerTextBox::textChanged);
    onInput.connect(this, &IntegerTextBox::textInputted);
    // As many characters as the longer bound has digits, and one for a minus sign.
    setMaxLen(std::max(decimalDigits(min), decimalDigits(max)) + (min < 0 ? 1 : 0));
}

void IntegerTextBox::setIntValue(int v) {
    setValue(stringifyW<int>(v));
}

void IntegerTextBox::inc() {
    step(incrementation);
}

void IntegerTextBox::dec() {
    step(-static_cast<int64_t>(incrementation));
}

void IntegerTextBox::step(int64_t by) {
    const int64_t from = getValue().empty() ? min : getIntValue();
    const int64_t result = clamped(from + by, min, max);
    if (result != getIntValue())
        setIntValue(static_cast<int>(result));
    setSelection(0, static_cast<int>(stringifyW<int>(static_cast<int>(result)).size()));
}

std::wstring IntegerTextBox::getAttribute(const std::wstring& key) {
    if (key == L"inc")
        return stringifyW<int>(incrementation);
    if (key == L"min")
        return stringifyW<int>(min);
    if (key == L"max")
        return stringifyW<int>(max);
    return TextBox::getAttribute(key);
}

void IntegerTextBox::setMinMax(int newMin, int newMax) {
    if (newMax < newMin)
        return;
    min = newMin;
    max = newMax;
}

void IntegerTextBox::setIncrementation(int value) {
    if (value > 0)
        incrementation = value;
}

int IntegerTextBox::getIntValue() const {
    const std::wstring& text = getValue();
    if (text.empty())
        return 0;
    return static_cast<int>(std::clamp<int64_t>(readInteger(text), INT32_MIN, INT32_MAX));
}

void IntegerTextBox::textInputted(SmartPtr<TextChangeEventArg> arg) {
    std::wstring& text = arg->value;
    std::erase_if(
        text, [](wchar_t c) { return std::wstring_view(L"0123456789-").find(c) == std::wstring_view::npos; });
    if (text.empty())
        return;
    text = keepDigits(text);
    if (text == L"-") {
        if (!negatives())
            text.clear();
        return;
    }
    if (text.empty())
        return;
    const int64_t v = readInteger(text);
    if (v > max) {
        if (v > 0)
            arg->cancel();
        // Above a negative max: keep what lets the user go on typing.
        text = v < 0 ? L"-" : L"";
        return;
    }
    if (v < min && v < 0)
        arg->cancel();
    // A positive number below min may be the start of a longer one.
    const size_t digits = std::max(decimalDigits(min), decimalDigits(max));
    const bool minus = text.front() == L'-';
    if (text.size() - (minus ? 1 : 0) > digits)
        text.pop_back();
}

void IntegerTextBox::textChanged(SmartPtr<TextChangeEventArg> arg) {
    // An empty text or a lone sign reads as 0, whose clamp is the in-range value nearest 0.
    const std::wstring text = arg->value == L"-" ? std::wstring() : keepDigits(arg->value);
    arg->value = stringifyW<int>(static_cast<int>(clamped(readInteger(text), min, max)));
}

} // namespace Qvist::XUL
