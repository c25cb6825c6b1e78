// The date and time picker peer on the window manager: the control's style per kind, the range
// it is given (31 December 3000 at the latest), its measured size, and the user's date changes
// reaching the widget.
#include "qvplatform/Clock.h"
#include "qvplatform/Controls.h"
#include "qvplatform/Gdi.h"
#include "sdk/tests/support/TimeZone.h"
#include "sdk/tests/support/Win32Peers.h"
#include "ui/components/peers/win32/Win32DateTimePicker.h"
#include "ui/components/pickers/DateTimePicker.h"

#include "commctrl.h"

#include <ctime>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;
using namespace QvPlatform::Windows;

namespace {

struct Changes : SignalTarget {
    int count = 0;
    void onChange(EventArg<DateTimePicker>) { ++count; }
};

SYSTEMTIME systemTime(WORD y, WORD mo, WORD d, WORD h = 0, WORD mi = 0, WORD s = 0) {
    SYSTEMTIME t{};
    t.wYear = y;
    t.wMonth = mo;
    t.wDay = d;
    t.wHour = h;
    t.wMinute = mi;
    t.wSecond = s;
    return t;
}

class Win32DatePicker : public QvTesting::Win32PeerTest {
protected:
    void TearDown() override {
        QvTesting::Win32PeerTest::TearDown();
        QvPlatform::Clock::reset();
        QvPlatform::Gdi::reset();
    }
    HWND realiseInHost(SmartPtr<DateTimePicker> picker) {
        QvTesting::TestBox& h = keep(host());
        h.addChild(picker);
        QvTesting::realise(h);
        root = hwndOf(h);
        picker->onChange.connect(&changes, &Changes::onChange);
        return hwndOf(*picker);
    }
    // The range the control holds: its flags and both records.
    static DWORD rangeOf(HWND control, SYSTEMTIME (&range)[2]) {
        return static_cast<DWORD>(SendMessageW(control, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
    }
    // What the control tells its parent when the user changes the date.
    void notifyChange(HWND control, const SYSTEMTIME& when) {
        NMDATETIMECHANGE change{};
        change.nmhdr = NMHDR{control, 0, DTN_DATETIMECHANGE};
        change.st = when;
        SendMessageW(root, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change));
    }

    HWND root = nullptr;
    Changes changes;
};

TEST_F(Win32DatePicker, TheKindChoosesTheStyle) {
    struct Case {
        unsigned kind;
        DWORD style;
    } cases[] = {
        {DateTimePicker::TimeOnly, 0x50010009},
        {DateTimePicker::TimeOnly | DateTimePicker::LongDate | DateTimePicker::DropDown, 0x50010009},
        {DateTimePicker::LongDate | DateTimePicker::DropDown, 0x50010024},
        {DateTimePicker::LongDate, 0x50010005},
        {DateTimePicker::DropDown, 0x5001002C},
        {DateTimePicker::ShortDate, 0x5001000D},
        {0, 0x5001000D},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        held.clear();
        HWND control = realiseInHost(new DateTimePicker(toolkit, c.kind));
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)), c.style);
        RECT r{};
        GetWindowRect(control, &r);
        EXPECT_EQ(r.right - r.left, 220);
        EXPECT_EQ(r.bottom - r.top, 20);
    }
    EXPECT_NE(commonControlsRequested() & ICC_DATE_CLASSES, 0u);
}

// Made on 29 February: the latest date is still 31 December 3000, and the widget's own minimum
// (when it was made) is the control's minimum.
TEST_F(Win32DatePicker, WithoutBoundsOfItsOwnTheControlEndsInTheYear3000) {
    QvPlatform::Clock::setSystemTime(QvPlatform::Clock::kUnixEpochAsFileTime + 1709208000ull * 10000000ull);
    SmartPtr<DateTimePicker> picker(new DateTimePicker(toolkit, DateTimePicker::ShortDate));
    HWND control = realiseInHost(picker);
    SYSTEMTIME range[2]{};
    EXPECT_EQ(rangeOf(control, range), static_cast<DWORD>(GDTR_MIN | GDTR_MAX));
    EXPECT_EQ(range[1].wYear, 3000);
    EXPECT_EQ(range[1].wMonth, 12);
    EXPECT_EQ(range[1].wDay, 31);
    EXPECT_EQ(range[1].wHour, 12); // the time of day it was made
    DateTime min = picker->getMinDisplayDate();
    EXPECT_EQ(range[0].wYear, min.getYear());
    EXPECT_EQ(range[0].wDay, min.getDay());
    EXPECT_EQ(range[0].wSecond, min.getSecond());
    // A bound of the widget's own goes with the other one.
    DateTime later = DateTime::Now();
    later.setYear(later.getYear() + 5);
    picker->setMaxDisplayDate(later);
    rangeOf(control, range);
    EXPECT_EQ(range[1].wYear, later.getYear());
    EXPECT_EQ(range[0].wYear, min.getYear());
}

// In a zone east of UTC the widget ends with the digits the control shows; only its ticks carry
// the zone's offset.
TEST_F(Win32DatePicker, AUsersDateBecomesTheValueOnceWithoutWritingBack) {
    QvTesting::ScopedTimeZone zone("XST-05:30");
    SmartPtr<DateTimePicker> picker(new DateTimePicker(toolkit, DateTimePicker::ShortDate));
    HWND control = realiseInHost(picker);
    Spy spy(control);
    chooseDate(control, systemTime(2031, 5, 6, 7, 8, 9));
    pump();
    DateTime value = picker->getValue();
    EXPECT_EQ(value.getYear(), 2031);
    EXPECT_EQ(static_cast<int>(value.getMonth()), 5);
    EXPECT_EQ(value.getDay(), 6);
    EXPECT_EQ(value.getHour(), 7);
    EXPECT_EQ(value.getMinute(), 8);
    EXPECT_EQ(value.getSecond(), 9);
    std::tm digits{};
    digits.tm_year = 2031 - 1900;
    digits.tm_mon = 4;
    digits.tm_mday = 6;
    digits.tm_hour = 7;
    digits.tm_min = 8;
    digits.tm_sec = 9;
    EXPECT_EQ(value.getTicks(), static_cast<int64_t>(timegm(&digits)) - (5 * 3600 + 30 * 60));
    EXPECT_EQ(changes.count, 1);
    EXPECT_TRUE(spy.records({DTM_SETSYSTEMTIME}).empty());
}

TEST_F(Win32DatePicker, ChangesTheWidgetCannotTake) {
    SmartPtr<DateTimePicker> picker(new DateTimePicker(toolkit, DateTimePicker::ShortDate));
    HWND control = realiseInHost(picker);
    const DateTime before = picker->getValue();
    struct Case {
        const char* what;
        SYSTEMTIME when;
        int signals;
    } cases[] = {
        {"before 1970", systemTime(1969, 12, 31, 23, 59, 59), 0},
        {"the first second of 1970", systemTime(1970, 1, 1), 0},
        {"not a date", systemTime(2030, 13, 1), 0},
        // Before the widget's minimum: refused by the widget, but the listeners hear of it.
        {"before the minimum", systemTime(1980, 6, 1), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        changes.count = 0;
        notifyChange(control, c.when);
        EXPECT_EQ(changes.count, c.signals);
        EXPECT_EQ(picker->getValue(), before);
    }
    // Opening the calendar changes nothing.
    openDropDown(control);
    pump();
    EXPECT_EQ(picker->getValue(), before);
}

TEST_F(Win32DatePicker, TheSizeIsTheControlsIdealSize) {
    QvPlatform::Gdi::setMeasure([](const LOGFONTW&, const std::wstring& text) {
        return SIZE{static_cast<LONG>(5 * text.size()), 10};
    });
    SmartPtr<DateTimePicker> picker(new DateTimePicker(toolkit, DateTimePicker::ShortDate));
    realiseInHost(picker);
    Win32DateTimePicker& peer = peerOf<Win32DateTimePicker>(*picker);
    // A fixed text; heights are raised to 20.
    const std::wstring shown = L"a format of fixed length";
    picker->setFormat(L"'" + shown + L"'");
    const auto width = static_cast<uint32_t>(5 * shown.size() + 34);
    EXPECT_EQ(peer.getMinimumSize(), Dimension(width, 20));
    EXPECT_EQ(peer.getPreferredSize(), Dimension(width, 20));
    picker->setFormat(L"'unclosed");
    EXPECT_EQ(peer.getMinimumSize(), Dimension(110, 20));
}

} // namespace
