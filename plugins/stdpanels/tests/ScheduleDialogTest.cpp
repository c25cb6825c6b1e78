// The scheduled print dialog under a scripted user on the Win32 peers, in a fixed time zone with
// daylight saving (central European rules): a moment already past is refused with its message
// and writes nothing; a future one writes its three settings, padded, and keeps its wall-clock
// hour on the day the clocks go forward.
#include "tests/fixture/SubDialogFixture.h"

#include "commonleftbox/DlgSchedulePrint.h"
#include "qvplatform/Controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const wchar_t* const kDialog = L"dlg_scheduleprint";
const char* const kZone = "CET-1CEST,M3.5.0,M10.5.0/3";

std::tm localAt(std::time_t ticks) {
    std::tm fields{};
    localtime_r(&ticks, &fields);
    return fields;
}

// The local time count of the wall-clock fields; daylight saving decided for that date.
std::time_t ticksOf(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

SYSTEMTIME systemTime(int year, int month, int day, int hour, int minute, int second) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    st.wSecond = static_cast<WORD>(second);
    return st;
}

class ScheduleDialog : public QvTesting::SubDialogFixture {
protected:
    void SetUp() override {
        if (const char* zone = std::getenv("TZ"))
            savedZone = zone;
        setenv("TZ", kZone, 1);
        tzset();
        SubDialogFixture::SetUp();
        for (const char* name : {"SchedulePrintDateTime", "SchedulePrintDate", "SchedulePrintTime"})
            modelValues()[name] = "";
    }
    void TearDown() override {
        SubDialogFixture::TearDown();
        if (savedZone)
            setenv("TZ", savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    // The user picks the date in one picker (at `dateHour` o'clock) and the time in the other.
    Step choose(const std::tm& when, int dateHour) {
        return [this, when, dateHour](const Win::LoopTurn&) {
            const int year = when.tm_year + 1900, month = when.tm_mon + 1;
            Win::chooseDate(window(kDialog, L"datetime_date"),
                            systemTime(year, month, when.tm_mday, dateHour, 0, 0));
            Win::chooseDate(window(kDialog, L"datetime_time"),
                            systemTime(2000, 1, 1, when.tm_hour, when.tm_min, when.tm_sec));
        };
    }
    std::string settings() {
        return modelValue("SchedulePrintDateTime") + " " + modelValue("SchedulePrintDate") + " " +
               modelValue("SchedulePrintTime");
    }

    std::optional<std::string> savedZone;
};

// Today's midnight of `now`: the date picker offers no earlier day.
std::time_t midnightOf(std::time_t now) {
    std::tm fields = localAt(now);
    fields.tm_hour = fields.tm_min = fields.tm_sec = 0;
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

TEST_F(ScheduleDialog, AMomentOneMinutePastIsRefusedWithItsMessageAndNothingWritten) {
    // A minute ago, or today's midnight in the first minute of the day.
    const std::time_t now = std::time(nullptr);
    const std::tm past = localAt(std::max(now - 60, midnightOf(now)));
    SmartPtr<DlgSchedulePrint> dialog(new DlgSchedulePrint(*host, owner));
    bool open = false;
    run(*dialog,
        {choose(past, past.tm_hour), pressOK(kDialog), answerMessage(kDialog, L"dlg_scheduledtimeelapsed"),
         check([&] { open = true; }), pressCancel(kDialog)});
    EXPECT_EQ(messages, (std::vector<std::string>{"dlg_scheduledtimeelapsed"}));
    EXPECT_TRUE(open) << "the dialog stays open for a correction";
    EXPECT_EQ(settings(), "  ");
}

TEST_F(ScheduleDialog, ThePickersOpenAtTheNextWholeMinuteWhichOKAccepts) {
    const std::time_t before = std::time(nullptr);
    SmartPtr<DlgSchedulePrint> dialog(new DlgSchedulePrint(*host, owner));
    run(*dialog, {pressOK(kDialog)});
    const std::time_t after = std::time(nullptr);
    EXPECT_TRUE(messages.empty());
    const std::time_t chosen = static_cast<std::time_t>(std::stoll(modelValue("SchedulePrintDateTime")));
    EXPECT_EQ(chosen % 60, 0);
    EXPECT_GT(chosen, before);
    EXPECT_LE(chosen, after + 60);
}

TEST_F(ScheduleDialog, FutureMomentsWriteTheirTicksDateAndTime) {
    const std::time_t now = std::time(nullptr);
    const std::tm tomorrow = localAt(now + 24 * 3600);
    const int year = localAt(now).tm_year + 1900 + 1;
    // The day next year on which the clocks go forward: the last Sunday of March.
    int springDay = 31;
    while (localAt(ticksOf(year, 3, springDay, 12, 0, 0)).tm_wday != 0)
        --springDay;
    const struct {
        const char* name;
        std::tm when;
        int dateHour; // the date picker's own hour, which the time picker replaces
    } cases[] = {
        {"a day ahead", tomorrow, tomorrow.tm_hour},
        {"single digits padded", localAt(ticksOf(year, 1, 5, 9, 5, 7)), 23},
        {"spring forward, the date picked before the change", localAt(ticksOf(year, 3, springDay, 14, 30, 0)),
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmartPtr<DlgSchedulePrint> dialog(new DlgSchedulePrint(*host, owner));
        run(*dialog, {choose(c.when, c.dateHour), pressOK(kDialog)});
        const int y = c.when.tm_year + 1900, mo = c.when.tm_mon + 1;
        const std::time_t ticks =
            ticksOf(y, mo, c.when.tm_mday, c.when.tm_hour, c.when.tm_min, c.when.tm_sec);
        char date[16], time[8];
        std::snprintf(date, sizeof date, "%d%02d%02d", y, mo, c.when.tm_mday);
        std::snprintf(time, sizeof time, "%02d%02d", c.when.tm_hour, c.when.tm_min);
        EXPECT_EQ(settings(), std::to_string(ticks) + " " + date + " " + time);
        EXPECT_EQ(localAt(static_cast<std::time_t>(std::stoll(modelValue("SchedulePrintDateTime")))).tm_hour,
                  c.when.tm_hour);
        EXPECT_TRUE(messages.empty());
    }
    EXPECT_EQ(modelValue("SchedulePrintTime"), "1430");
}

TEST_F(ScheduleDialog, CancelWritesNothing) {
    const std::tm tomorrow = localAt(std::time(nullptr) + 24 * 3600);
    SmartPtr<DlgSchedulePrint> dialog(new DlgSchedulePrint(*host, owner));
    run(*dialog, {choose(tomorrow, 0), pressCancel(kDialog)});
    EXPECT_EQ(settings(), "  ");
    EXPECT_TRUE(dialog->isCancelPressed());
}

} // namespace
