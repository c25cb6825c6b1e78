#include "ui/components/range/ScrollBar.h"

#include "core/TextConv.h"
#include "properties/NumberText.h"

namespace Qvist::XUL {

namespace {
uint64_t widened(const std::wstring& text) {
    return static_cast<uint64_t>(static_cast<int64_t>(destringify<int>(narrow(text))));
}
} // namespace

ScrollBar::ScrollBar(SmartPtr<Toolkit> toolkit) : RangeWidget(toolkit, "ScrollBar") {}

ScrollBar::ScrollBar(SmartPtr<Toolkit> toolkit, uint64_t min, uint64_t max, uint64_t inc, uint64_t pos)
    : RangeWidget(toolkit, "ScrollBar", min, max, inc, pos) {}

std::wstring ScrollBar::getAttribute(const std::wstring& key) {
    if (key == L"min")
        return std::to_wstring(min);
    if (key == L"max")
        return std::to_wstring(max);
    if (key == L"increment")
        return std::to_wstring(increment);
    if (key == L"value")
        return std::to_wstring(pos);
    return Visible::getAttribute(key);
}

void ScrollBar::setAttribute(const std::wstring& key, const std::wstring& value) {
    if (key == L"value")
        setPos(widened(value));
    else if (key == L"min")
        setMin(widened(value));
    else if (key == L"max")
        setMax(widened(value));
    else if (key == L"increment")
        setInc(widened(value));
    else if (key == L"click")
        onChange.emit(EventArg<ScrollBar>(SmartPtr<ScrollBar>(this), 0));
    else
        Visible::setAttribute(key, value);
}

} // namespace Qvist::XUL
