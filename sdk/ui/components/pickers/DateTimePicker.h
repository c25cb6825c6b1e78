// A date or time picker: a value and an optional allowed range. Values and bounds that would
// leave the range are refused silently.
#pragma once
#include "core/EventArg.h"
#include "core/Signal.h"
#include "ui/components/base/Visible.h"
#include "ui/components/pickers/DateTime.h"

#include <cstdint>
#include <string>

namespace Qvist::XUL {

class DateTimePicker : public Visible {
public:
    // Kind bits, which the peer turns into control styles.
    static constexpr uint32_t ShortDate = 1; // short date with the century, up-down arrows
    static constexpr uint32_t LongDate = 2;  // long date, up-down arrows
    static constexpr uint32_t TimeOnly = 4;  // time of day; the minimum defaults to TimeZero
    static constexpr uint32_t DropDown = 8;  // a drop-down calendar instead of the arrows

    // A time picker starts with the minimum TimeZero, any other with the moment it is made.
    DateTimePicker(SmartPtr<Toolkit> toolkit, unsigned int kind);

    // Fills an unset value with now (or the nearer bound when now lies outside the range), then
    // pushes format, value, minimum and maximum to the new peer.
    void realise() override;
    // "year", "month" (1-12), "day" or "dayofmonth", "dayofweek" (0-6), "hour", "minute" and
    // "second" read and set that part of the value; setting does not check the range.
    std::wstring getAttribute(const std::wstring& key) override;
    void setAttribute(const std::wstring& key, const std::wstring& value) override;

    DateTime getValue() const { return value; }
    uint32_t getDTPKind() const { return dtpKind; }
    DateTime getMinDisplayDate() const { return minDisplayDate; }
    DateTime getMaxDisplayDate() const { return maxDisplayDate; }
    const std::wstring& getFormat() const { return format; }

    // Ignored when `v` is unset or outside the range; the peer hears of it only when asked.
    void setValue(const DateTime& v, bool updatePeer);
    // Ignored when `d` is unset, would exclude the value, or is not below the maximum.
    void setMinDisplayDate(const DateTime& d);
    // Ignored when `d` is unset, would exclude the value, or is not above the minimum.
    void setMaxDisplayDate(const DateTime& d);
    // A custom display format in the control's own format language.
    void setFormat(const std::wstring& text);

    Signal<EventArg<DateTimePicker>> onChange;

private:
    bool minDisplayDateIsSet() const { return minDisplayDate.isSet(); }
    bool maxDisplayDateIsSet() const { return maxDisplayDate.isSet(); }
    bool displayDateIsSet() const { return value.isSet(); }
    void pushValue();

    DateTime value{-1, DateTimeKind::Utc};
    DateTime minDisplayDate;
    DateTime maxDisplayDate{-1, DateTimeKind::Utc};
    uint32_t dtpKind;
    std::wstring format;
};

} // namespace Qvist::XUL
