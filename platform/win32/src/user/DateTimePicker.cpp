// "SysDateTimePick32": a date and time within an optional range, shown in a format of the
// control's format language ("d", "dd", "ddd", "dddd", "M" to "MMMM", "y" to "yyyy", "h", "hh",
// "H", "HH", "m", "mm", "s", "ss", "t", "tt", quoted literals, other characters as they are).
// DTM_GETIDEALSIZE measures the current value in that format with the control's font.
#include "user/CommonControls.h"

#include "qvplatform/Controls.h"

#include "commctrl.h"
#include "sysinfoapi.h"

#include <cstdio>
#include <deque>
#include <optional>
#include <tuple>

namespace QvWin32::User {

namespace {

// What the ideal size adds to the measured text: the borders and the button.
constexpr int kIdealExtraWidth = 34;
constexpr int kIdealExtraHeight = 6;

// `range[0]` is the lower limit and `range[1]` the upper; each counts only while its bit is set in
// `rangeFlags`. `value` must hold a real date before it is formatted, because the month is used as
// an index; `WM_CREATE` fills it, and later writers check what they are given.
struct DateTimeState {
    SYSTEMTIME value{};
    SYSTEMTIME range[2]{};
    DWORD rangeFlags = 0;
    std::wstring format;
    // The user's choices, each taken when its action message arrives.
    std::deque<SYSTEMTIME> pending;
};

// Tuples compare from the first member on, so going from year down to millisecond gives order in
// time. The weekday is left out: it follows from the date, and a caller may have filled it in
// wrongly.
auto key(const SYSTEMTIME& t) {
    return std::make_tuple(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
}

// 2000 and 2024 are leap years, 1900 is not.
bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must lie in 1 to 12, as it indexes the table.
int daysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : days[month - 1];
}

// The month is tested before `daysIn` uses it as an index, so the order of the conditions matters.
// `wDayOfWeek` is not looked at; code that stores a given time works it out again.
bool isValid(const SYSTEMTIME& t) {
    return t.wYear >= 1601 && t.wYear <= 30827 && t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 &&
           t.wDay <= daysIn(t.wYear, t.wMonth) && t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60 &&
           t.wMilliseconds < 1000;
}

// 0 for Sunday.
WORD dayOfWeek(const SYSTEMTIME& t) {
    // January and February count as part of the year before, which puts the leap day at the end of
    // the counted year. For 1 March 2024 the sum is 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 %
    // 7 = 5, a Friday.
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    int y = t.wYear - (t.wMonth < 3 ? 1 : 0);
    return static_cast<WORD>((y + y / 4 - y / 100 + y / 400 + offsets[t.wMonth - 1] + t.wDay) % 7);
}

// Within the range the flags name.
SYSTEMTIME clampToRange(const DateTimeState& d, SYSTEMTIME t) {
    // The upper limit is applied last, so it wins if the two limits are the wrong way round. The
    // weekday is then recomputed, because a limit comes from the caller with whatever weekday it
    // had.
    if ((d.rangeFlags & GDTR_MIN) && key(t) < key(d.range[0]))
        t = d.range[0];
    if ((d.rangeFlags & GDTR_MAX) && key(d.range[1]) < key(t))
        t = d.range[1];
    t.wDayOfWeek = dayOfWeek(t);
    return t;
}

// The format bits overlap: DTS_SHORTDATECENTURYFORMAT (0xC) holds DTS_LONGDATEFORMAT (4), and
// DTS_TIMEFORMAT (9) DTS_UPDOWN (1).
std::wstring defaultFormat(DWORD style) {
    // Overlapping bits need whole-value comparisons. The time style 9 masked with 0xC gives 8,
    // which matches neither case and reaches the default branch, where 9 & 9 == 9 picks the time
    // format. `DTS_UPDOWN` alone gives 1 there and so stays a short date.
    switch (style & DTS_SHORTDATECENTURYFORMAT) {
    case DTS_SHORTDATECENTURYFORMAT:
        return L"M/d/yyyy";
    case DTS_LONGDATEFORMAT:
        return L"dddd, MMMM d, yyyy";
    default:
        return (style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT ? L"H:mm:ss" : L"M/d/yy";
    }
}

// The value in the format; nothing for a format with an unterminated quote.
std::optional<std::wstring> formatted(const std::wstring& format, const SYSTEMTIME& t) {
    static const wchar_t* const days[] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                          L"Thursday", L"Friday", L"Saturday"};
    static const wchar_t* const months[] = {L"January",   L"February", L"March",    L"April",
                                            L"May",       L"June",     L"July",     L"August",
                                            L"September", L"October",  L"November", L"December"};
    // Pads with zeros to at least `digits` and never cuts: 7 in two digits is "07", 12 in one
    // digit is "12".
    auto number = [](int value, int digits) {
        wchar_t text[16];
        std::swprintf(text, 16, L"%0*d", digits, value);
        return std::wstring(text);
    };
    std::wstring out;
    for (size_t i = 0; i < format.size();) {
        wchar_t c = format[i];
        // The length of a run of one letter selects the variant. For 5 March 2024, "dddd, MMMM d,
        // yyyy" becomes "Tuesday, March 5, 2024".
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        if (c == L'\'') {
            // Copies up to the next quote without reading format letters inside, so "'at' H" at
            // nine o'clock gives "at 9". Two quotes side by side give one quote character. The run
            // length is not used here; `i` jumps past the closing quote.
            size_t close = format.find(L'\'', i + 1);
            if (close == std::wstring::npos)
                return std::nullopt;
            out += close == i + 1 ? L"'" : format.substr(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        // Hour 0 and hour 12 both show as 12, and 13 shows as 1.
        int hour12 = t.wHour % 12 == 0 ? 12 : t.wHour % 12;
        switch (c) {
        case L'd':
            // Taking the weekday modulo 7 keeps the index inside the table.
            out += run >= 4   ? days[t.wDayOfWeek % 7]
                   : run == 3 ? std::wstring(days[t.wDayOfWeek % 7]).substr(0, 3)
                              : number(t.wDay, static_cast<int>(run));
            break;
        case L'M':
            out += run >= 4   ? months[t.wMonth - 1]
                   : run == 3 ? std::wstring(months[t.wMonth - 1]).substr(0, 3)
                              : number(t.wMonth, static_cast<int>(run));
            break;
        case L'y':
            // The year 2024 gives "4" for "y", "24" for "yy" and "2024" for three or more letters.
            // 2005 with "yy" gives "05", as the padding width equals the run.
            out += run >= 3 ? number(t.wYear, 4)
                            : number(t.wYear % (run == 1 ? 10 : 100), static_cast<int>(run));
            break;
        case L'h':
            // Longer runs are capped at two digits, so "hhh" prints the same as "hh"; hours,
            // minutes and seconds below follow the same rule.
            out += number(hour12, static_cast<int>(std::min<size_t>(run, 2)));
            break;
        case L'H':
            out += number(t.wHour, static_cast<int>(std::min<size_t>(run, 2)));
            break;
        case L'm':
            out += number(t.wMinute, static_cast<int>(std::min<size_t>(run, 2)));
            break;
        case L's':
            out += number(t.wSecond, static_cast<int>(std::min<size_t>(run, 2)));
            break;
        case L't':
            out += run >= 2 ? (t.wHour < 12 ? L"AM" : L"PM") : (t.wHour < 12 ? L"A" : L"P");
            break;
        default:
            out.append(run, c);
            break;
        }
        i += run;
    }
    return out;
}

// An empty format means none was set, and the window style decides. Both painting and measuring
// use this, so the ideal size fits the text that is shown.
std::wstring shownFormat(const Window& w, const DateTimeState& d) {
    return d.format.empty() ? defaultFormat(w.style) : d.format;
}

// `out` is written only on success; a missing pointer, a format with an open quote or a failed
// measurement leaves it alone.
BOOL idealSize(Window& w, const DateTimeState& d, SIZE* out) {
    std::optional<std::wstring> text = formatted(shownFormat(w, d), d.value);
    if (!out || !text)
        return FALSE;
    HDC hdc = GetDC(w.hwnd());
    SIZE extent{};
    BOOL measured = FALSE;
    {
        // The inner scope ends before `ReleaseDC`, so the previous font is back in the device
        // context when it is released.
        SelectedFont font(hdc, w);
        measured = GetTextExtentPoint32W(hdc, text->c_str(), static_cast<int>(text->size()), &extent);
    }
    ReleaseDC(w.hwnd(), hdc);
    if (!measured)
        return FALSE;
    *out = SIZE{extent.cx + kIdealExtraWidth, extent.cy + kIdealExtraHeight};
    return TRUE;
}

// The checks come before the first write, so a refused call leaves range and value as they were.
// Flags of 0 need no bounds and lift both limits.
BOOL setRange(Window& w, DateTimeState& d, DWORD flags, const SYSTEMTIME* bounds) {
    if (flags && !bounds)
        return FALSE;
    if (((flags & GDTR_MIN) && !isValid(bounds[0])) || ((flags & GDTR_MAX) && !isValid(bounds[1])))
        return FALSE;
    d.rangeFlags = flags & (GDTR_MIN | GDTR_MAX);
    if (flags & GDTR_MIN)
        d.range[0] = bounds[0];
    if (flags & GDTR_MAX)
        d.range[1] = bounds[1];
    // A value outside the new range moves to the nearer limit. The parent gets no
    // `DTN_DATETIMECHANGE` for this, unlike for a user's choice.
    d.value = clampToRange(d, d.value);
    invalidate(w, true, false);
    return TRUE;
}

// Takes one pending entry per action message. An invalid choice is dropped but still uses up its
// entry, so the next message meets the choice it was posted for.
void userChoice(Window& w, DateTimeState& d) {
    if (d.pending.empty())
        return;
    SYSTEMTIME choice = d.pending.front();
    d.pending.pop_front();
    if (!isValid(choice))
        return;
    d.value = clampToRange(d, choice);
    invalidate(w, true, false);
    NMDATETIMECHANGE change{};
    change.dwFlags = GDT_VALID;
    change.st = d.value;
    // Sent after the value is stored, so a parent that asks for the time while handling the
    // notification reads the new one.
    notifyParent(w, change.nmhdr, DTN_DATETIMECHANGE);
}

} // namespace

LRESULT CALLBACK dateTimeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = own(hwnd, "SysDateTimePick32");
    if (!w)
        return 0;
    DateTimeState& d = controlState<DateTimeState>(*w);
    LRESULT result = 0;
    if (fontMessage(*w, message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_CREATE:
        GetLocalTime(&d.value);
        // The formats have no letter for milliseconds, so the starting value carries none.
        d.value.wMilliseconds = 0;
        return 0;
    case DTM_GETSYSTEMTIME:
        if (auto* out = reinterpret_cast<SYSTEMTIME*>(lParam))
            *out = d.value;
        return GDT_VALID;
    case DTM_SETSYSTEMTIME: {
        auto* given = reinterpret_cast<const SYSTEMTIME*>(lParam);
        // Only `GDT_VALID` with a real date is taken; a request to clear the value with `GDT_NONE`
        // returns FALSE.
        if (static_cast<int>(wParam) != GDT_VALID || !given || !isValid(*given))
            return FALSE;
        SYSTEMTIME t = *given;
        // A time outside the range is refused here, whereas `userChoice` moves it to the limit. If
        // clamping changes the key, the time was outside.
        if (key(clampToRange(d, t)) != key(t))
            return FALSE;
        t.wDayOfWeek = dayOfWeek(t);
        d.value = t;
        invalidate(*w, true, false);
        return TRUE;
    }
    case DTM_SETRANGE:
        return setRange(*w, d, static_cast<DWORD>(wParam), reinterpret_cast<const SYSTEMTIME*>(lParam));
    case DTM_GETRANGE:
        // Both slots are copied whatever the flags say; the returned flags tell the caller which
        // of them count.
        if (auto* out = reinterpret_cast<SYSTEMTIME*>(lParam)) {
            out[0] = d.range[0];
            out[1] = d.range[1];
        }
        return d.rangeFlags;
    case DTM_SETFORMATW:
        // The text is copied into the state, so the caller's buffer need not stay. Null or an
        // empty string brings back the format of the window style.
        d.format = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        invalidate(*w, true, false);
        return TRUE;
    case DTM_GETIDEALSIZE:
        return idealSize(*w, d, reinterpret_cast<SIZE*>(lParam));
    case DTM_GETMONTHCAL:
        return 0; // the stand-in's calendar has no window of its own
    case kUserActionMessage:
        // `chooseDate` posts 0 and `openDropDown` posts 1.
        if (wParam == 0) {
            userChoice(*w, d);
        } else {
            NMHDR header{};
            notifyParent(*w, header, DTN_DROPDOWN);
        }
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        return 0;
    case WM_GETDLGCODE:
        // Neither push button bit is in the answer, so `dialogFocusMoved` does not treat the
        // picker as a button.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        // A format with an unterminated quote paints the background with no text.
        paintPlain(*w, WM_CTLCOLOREDIT, COLOR_WINDOW, formatted(shownFormat(*w, d), d.value).value_or(L""));
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace QvWin32::User

namespace QvPlatform::Windows {

// The procedure is compared first because `controlState` is asked for a type that belongs to this
// class alone. The choice is queued before the message is posted, so the handler finds it there.
void chooseDate(HWND picker, const SYSTEMTIME& when) {
    auto w = QvWin32::User::own(picker, "chooseDate");
    if (!w || w->cls->proc != QvWin32::User::dateTimeProc)
        return;
    QvWin32::User::controlState<QvWin32::User::DateTimeState>(*w).pending.push_back(when);
    PostMessageW(picker, QvWin32::User::kUserActionMessage, 0, 0);
}

void openDropDown(HWND picker) {
    PostMessageW(picker, QvWin32::User::kUserActionMessage, 1, 0);
}

} // namespace QvPlatform::Windows
