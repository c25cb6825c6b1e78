#include "ui/components/peers/win32/Win32DateTimePicker.h"

#include "ui/components/pickers/DateTimePicker.h"

#include "commctrl.h"
#include "sysinfoapi.h"

#include <algorithm>

namespace Qvist::XUL {

namespace {

constexpr DWORD kBaseStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr uint64_t kEpochSeconds = 11644473600ull;
constexpr uint64_t kTicksPerSecond = 10000000ull;
constexpr Dimension kUnmeasured{110, 20};

SYSTEMTIME systemTimeOf(const DateTime& t) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(t.getYear());
    st.wMonth = static_cast<WORD>(t.getMonth());
    st.wDayOfWeek = static_cast<WORD>(t.getDayOfWeek());
    st.wDay = static_cast<WORD>(t.getDay());
    st.wHour = static_cast<WORD>(t.getHour());
    st.wMinute = static_cast<WORD>(t.getMinute());
    st.wSecond = static_cast<WORD>(t.getSecond());
    return st;
}

// 31 December 3000 at the current time of day (UTC), built field by field: the year is never
// set on a date that the year does not have (29 February).
SYSTEMTIME latestDate() {
    SYSTEMTIME st{};
    GetSystemTime(&st);
    st.wYear = 3000;
    st.wMonth = 12;
    st.wDay = 31;
    st.wDayOfWeek = 3; // a Wednesday
    st.wMilliseconds = 0;
    return st;
}

} // namespace

DWORD Win32DateTimePicker::styleFor(uint32_t kind) {
    if (kind & DateTimePicker::TimeOnly)
        return kBaseStyle | DTS_TIMEFORMAT;
    const bool dropDown = (kind & DateTimePicker::DropDown) != 0;
    const DWORD format = (kind & DateTimePicker::LongDate) ? DTS_LONGDATEFORMAT : DTS_SHORTDATECENTURYFORMAT;
    return kBaseStyle | format | (dropDown ? DTS_RIGHTALIGN : DTS_UPDOWN);
}

Win32DateTimePicker::Win32DateTimePicker(RawPtr<DateTimePicker> picker, SmartPtr<Win32Peer> parent)
    : model(picker) {
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES};
    InitCommonControlsEx(&init);
    HWND parentWindow = parent ? parent->getHWND() : nullptr;
    auto instance =
        parentWindow ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parentWindow, GWLP_HINSTANCE)) : nullptr;
    hwnd = CreateWindowExW(0, DATETIMEPICK_CLASSW, L"", styleFor(model->getDTPKind()), 20, 50, 220, 20,
                           parentWindow, nullptr, instance, nullptr);
    SYSTEMTIME earliest[2]{};
    if (!(model->getDTPKind() & DateTimePicker::TimeOnly))
        GetLocalTime(&earliest[0]);
    SendMessageW(hwnd, DTM_SETRANGE, GDTR_MIN, reinterpret_cast<LPARAM>(earliest));
    setWndProc();
    measure();
    range[1] = latestDate();
    maxSet = true;
    SendSystemTimeRange();
}

void Win32DateTimePicker::measure() {
    SIZE ideal{};
    if (SendMessageW(hwnd, DTM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)))
        idealSize = Dimension(static_cast<uint32_t>(std::max<LONG>(ideal.cx, 20)),
                              static_cast<uint32_t>(std::max<LONG>(ideal.cy, 20)));
    else
        idealSize = kUnmeasured;
}

void Win32DateTimePicker::SendSystemTimeRange() {
    WPARAM flags = (minSet ? GDTR_MIN : 0) | (maxSet ? GDTR_MAX : 0);
    SendMessageW(hwnd, DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(range));
}

void Win32DateTimePicker::setFormat(const std::wstring& format) {
    SendMessageW(hwnd, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(format.c_str()));
    measure();
}

void Win32DateTimePicker::setValue(const DateTime& value) {
    SYSTEMTIME st = systemTimeOf(value);
    SendMessageW(hwnd, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

void Win32DateTimePicker::setMinDisplayDate(const DateTime& date) {
    minSet = true;
    range[0] = systemTimeOf(date);
    SendSystemTimeRange();
}

void Win32DateTimePicker::setMaxDisplayDate(const DateTime& date) {
    maxSet = true;
    range[1] = systemTimeOf(date);
    SendSystemTimeRange();
}

Dimension Win32DateTimePicker::getMinimumSize() {
    return idealSize;
}

RawPtr<Visible> Win32DateTimePicker::getComponent() {
    return model.get();
}

// The control's digits are counted as seconds of UTC; DateTime(…, Utc) takes those digits as
// its fields and reads them back as local time, so the widget ends with the digits shown.
// DTN_DROPDOWN needs nothing: the calendar keeps its own look.
LRESULT Win32DateTimePicker::WmNotify(WPARAM, LPARAM lparam) {
    auto* header = reinterpret_cast<NMHDR*>(lparam);
    if (!header || header->code != DTN_DATETIMECHANGE)
        return 0;
    auto* change = reinterpret_cast<NMDATETIMECHANGE*>(lparam);
    FILETIME file{};
    if (!SystemTimeToFileTime(&change->st, &file))
        return 0;
    const uint64_t seconds =
        ((static_cast<uint64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime) / kTicksPerSecond;
    if (seconds <= kEpochSeconds)
        return 0;
    model->setValue(DateTime(static_cast<int64_t>(seconds - kEpochSeconds), DateTimeKind::Utc), false);
    model->onChange.emit(EventArg<DateTimePicker>(SmartPtr<DateTimePicker>(model.get()), 0));
    return 0;
}

} // namespace Qvist::XUL
