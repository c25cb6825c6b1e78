#include "ui/components/pickers/DateTimePicker.h"

#include "core/TextConv.h"
#include "properties/NumberText.h"
#include "ui/components/peers/DateTimePickerPeer.h"

namespace Qvist::XUL {

DateTimePicker::DateTimePicker(SmartPtr<Toolkit> toolkit, unsigned int kind)
    : Visible(toolkit), minDisplayDate((kind & TimeOnly) ? DateTime::TimeZero() : DateTime::Now()),
      dtpKind(kind) {}

void DateTimePicker::realise() {
    const DateTime now = DateTime::Now();
    if (!displayDateIsSet()) {
        setValue(now, true);
        if (!displayDateIsSet())
            value = minDisplayDateIsSet() && minDisplayDate > now ? minDisplayDate : maxDisplayDate;
    }
    peer = constructPeer("DateTimePicker");
    SmartPtr<DateTimePickerPeer> p = peer;
    if (!p)
        return;
    if (!format.empty())
        p->setFormat(format);
    if (displayDateIsSet())
        p->setValue(value);
    if (minDisplayDateIsSet())
        p->setMinDisplayDate(minDisplayDate);
    if (maxDisplayDateIsSet())
        p->setMaxDisplayDate(maxDisplayDate);
}

void DateTimePicker::setValue(const DateTime& v, bool updatePeer) {
    if (!v.isSet() || (minDisplayDateIsSet() && v < minDisplayDate) ||
        (maxDisplayDateIsSet() && v > maxDisplayDate))
        return;
    value = v;
    if (updatePeer)
        pushValue();
}

void DateTimePicker::setMinDisplayDate(const DateTime& d) {
    if (!d.isSet() || (displayDateIsSet() && value < d) || (maxDisplayDateIsSet() && !(d < maxDisplayDate)))
        return;
    minDisplayDate = d;
    if (SmartPtr<DateTimePickerPeer> p = peer)
        p->setMinDisplayDate(minDisplayDate);
}

void DateTimePicker::setMaxDisplayDate(const DateTime& d) {
    if (!d.isSet() || (displayDateIsSet() && value > d) || (minDisplayDateIsSet() && !(minDisplayDate < d)))
        return;
    maxDisplayDate = d;
    if (SmartPtr<DateTimePickerPeer> p = peer)
        p->setMaxDisplayDate(maxDisplayDate);
}

void DateTimePicker::setFormat(const std::wstring& text) {
    format = text;
    if (SmartPtr<DateTimePickerPeer> p = peer)
        p->setFormat(format);
}

void DateTimePicker::pushValue() {
    if (SmartPtr<DateTimePickerPeer> p = peer)
        p->setValue(value);
}

std::wstring DateTimePicker::getAttribute(const std::wstring& key) {
    if (key == L"year")
        return stringifyW<int>(value.getYear());
    if (key == L"month")
        return stringifyW<int>(static_cast<int>(value.getMonth()));
    if (key == L"day" || key == L"dayofmonth")
        return stringifyW<int>(value.getDay());
    if (key == L"dayofweek")
        return stringifyW<int>(static_cast<int>(value.getDayOfWeek()));
    if (key == L"hour")
        return stringifyW<int>(value.getHour());
    if (key == L"minute")
        return stringifyW<int>(value.getMinute());
    if (key == L"second")
        return stringifyW<int>(value.getSecond());
    return Visible::getAttribute(key);
}

void DateTimePicker::setAttribute(const std::wstring& key, const std::wstring& text) {
    const auto number = [&text] { return destringify<int>(narrow(text)); };
    if (key == L"year")
        value.setYear(number());
    else if (key == L"month")
        value.setMonth(static_cast<Month>(number()));
    else if (key == L"day" || key == L"dayofmonth")
        value.setDay(number());
    else if (key == L"dayofweek")
        value.setDayOfWeek(static_cast<DayOfWeek>(number()));
    else if (key == L"hour")
        value.setHour(number());
    else if (key == L"minute")
        value.setMinute(number());
    else if (key == L"second")
        value.setSecond(number());
    else
        return Visible::setAttribute(key, text);
    pushValue();
}

} // namespace Qvist::XUL
