#include "sdk/tests/support/TimeZone.h"
#include "ui/components/pickers/DateTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Qvist::XUL;

namespace {

// The UTC offset east of Greenwich, in seconds, of each zone in winter and in summer.
struct Zone {
    const char* tz;
    int64_t winterOffset;
    int64_t summerOffset;
};

class DateTimes : public ::testing::TestWithParam<Zone> {
protected:
    QvTesting::ScopedTimeZone zone_{GetParam().tz};
};

DateTime at(int year, Month month, int day, int hour = 0, int minute = 0, int second = 0) {
    DateTime d = DateTime::TimeZero();
    d.setYear(year).setMonth(month).setDay(day).setHour(hour).setMinute(minute).setSecond(second);
    return d;
}

// Seconds since 1970 UTC of a UTC calendar time, worked out without the C library.
int64_t utcSeconds(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = 0;
    for (int y = 1970; y < year; ++y)
        days += (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 366 : 365;
    static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    days += before[month - 1] + day - 1;
    if (month > 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))
        ++days;
    return ((days * 24 + hour) * 60 + minute) * 60 + second;
}

TEST_P(DateTimes, FieldsRollOverAndTheTicksReadThemAsLocalTime) {
    struct Case {
        const char* name;
        std::function<void(DateTime&)> change;
        const char* expected;
    };
    const Case cases[] = {
        {"day 31 of April", [](DateTime& d) { d.setDay(31); }, "2024/05/01 10:00:00"},
        {"month 13", [](DateTime& d) { d.setMonth(static_cast<Month>(13)); }, "2025/01/15 10:00:00"},
        {"hour 24", [](DateTime& d) { d.setHour(24); }, "2024/04/16 00:00:00"},
        {"second -1", [](DateTime& d) { d.setSecond(-1); }, "2024/04/15 09:59:59"},
        {"day 29 of February 2023", [](DateTime& d) { d.setYear(2023).setMonth(Month::February).setDay(29); },
         "2023/03/01 10:00:00"},
        {"the day of the week is recomputed", [](DateTime& d) { d.setDayOfWeek(DayOfWeek::Sunday); },
         "2024/04/15 10:00:00"},
    };
    for (const Case& c : cases) {
        DateTime d = at(2024, Month::April, 15, 10);
        c.change(d);
        EXPECT_EQ(d.toString(), c.expected) << c.name;
        const std::tm local = d.localTime();
        EXPECT_EQ(local.tm_mday, d.getDay()) << c.name;
        EXPECT_EQ(local.tm_hour, d.getHour()) << c.name;
    }
    EXPECT_EQ(at(2024, Month::April, 15, 10).getDayOfWeek(), DayOfWeek::Monday);
}

TEST_P(DateTimes, ToStringFillsEveryFieldWithZeros) {
    const DateTime d = at(2024, Month::March, 2, 9, 5, 7);
    EXPECT_EQ(d.toString(), "2024/03/02 09:05:07");
    EXPECT_EQ(d.getYear(), 2024);
    EXPECT_EQ(d.getMonth(), Month::March);
    EXPECT_EQ(d.getDayOfWeek(), DayOfWeek::Saturday);
    EXPECT_EQ(d.getTicks(), utcSeconds(2024, 3, 2, 9, 5, 7) - GetParam().winterOffset);
}

TEST_P(DateTimes, MovingADateAcrossADaylightChangeKeepsTheClockTime) {
    DateTime d = at(2024, Month::January, 15, 10);
    d.setMonth(Month::July);
    EXPECT_EQ(d.toString(), "2024/07/15 10:00:00");
    EXPECT_EQ(d.getTicks(), utcSeconds(2024, 7, 15, 10, 0, 0) - GetParam().summerOffset);
    EXPECT_EQ(d.localTime().tm_hour, 10);

    d.setMonth(Month::December);
    EXPECT_EQ(d.toString(), "2024/12/15 10:00:00");
    EXPECT_EQ(d.getTicks(), utcSeconds(2024, 12, 15, 10, 0, 0) - GetParam().winterOffset);
}

TEST_P(DateTimes, TimeZeroIsTheStartOf1970ReadAsLocalTime) {
    const DateTime zero = DateTime::TimeZero();
    EXPECT_EQ(zero.toString(), "1970/01/01 00:00:00");
    EXPECT_EQ(zero.getDayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(zero.getTicks(), -GetParam().winterOffset);
    EXPECT_EQ(zero.getKind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(), zero);
    EXPECT_EQ(DateTime().toString(), zero.toString());

    // UTC fields of any time are read back as local time.
    const int64_t noon = utcSeconds(2030, 6, 1, 12, 0, 0);
    const DateTime utc(noon, DateTimeKind::Utc);
    EXPECT_EQ(utc.toString(), "2030/06/01 12:00:00");
    EXPECT_EQ(utc.getTicks(), noon - GetParam().summerOffset);

    // Local fields keep the ticks.
    const DateTime local(noon, DateTimeKind::Local);
    EXPECT_EQ(local.getTicks(), noon);
    EXPECT_EQ(local.getHour(), 12 + GetParam().summerOffset / 3600);
}

TEST_P(DateTimes, MinusOneTicksIsUnsetWithZeroFields) {
    for (DateTimeKind kind : {DateTimeKind::Local, DateTimeKind::Utc}) {
        const DateTime unset(-1, kind);
        EXPECT_FALSE(unset.isSet());
        EXPECT_EQ(unset.getTicks(), -1);
        const std::tm fields = unset.getTM();
        EXPECT_EQ(fields.tm_year, 0);
        EXPECT_EQ(fields.tm_mon, 0);
        EXPECT_EQ(fields.tm_mday, 0);
        EXPECT_EQ(fields.tm_hour, 0);
        EXPECT_EQ(fields.tm_sec, 0);
    }
    EXPECT_TRUE(DateTime::TimeZero().isSet());
}

TEST_P(DateTimes, ComparisonsFollowTheTicks) {
    const DateTime early = at(1999, Month::December, 31, 23, 59, 59);
    const DateTime late = at(2000, Month::January, 1);
    const DateTime copy = late;
    EXPECT_TRUE(early < late && late > early && early <= late && late >= early && early != late);
    EXPECT_FALSE(late < early || early > late || late <= early || early >= late || early == late);
    EXPECT_TRUE(copy == late && copy <= late && copy >= late);
    EXPECT_FALSE(copy != late || copy < late || copy > late);
    EXPECT_LT(DateTime(-1, DateTimeKind::Utc), DateTime::TimeZero().setYear(1971));
}

TEST_P(DateTimes, NowIsTheLocalReadingOfTheClock) {
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const DateTime now = DateTime::Now();
    const int64_t after = static_cast<int64_t>(std::time(nullptr));
    EXPECT_GE(now.getTicks(), before);
    EXPECT_LE(now.getTicks(), after);
    EXPECT_EQ(now.getKind(), DateTimeKind::Local);
    EXPECT_EQ(now.getHour(), now.localTime().tm_hour);
}

TEST_P(DateTimes, PastAndFutureLieEitherSideOfNow) {
    DateTime hourAgo = DateTime::Now();
    hourAgo.setHour(hourAgo.getHour() - 1);
    DateTime inAnHour = DateTime::Now();
    inAnHour.setHour(inAnHour.getHour() + 1);
    EXPECT_TRUE(hourAgo.isPast());
    EXPECT_FALSE(hourAgo.isFuture());
    EXPECT_TRUE(inAnHour.isFuture());
    EXPECT_FALSE(inAnHour.isPast());
    EXPECT_TRUE(at(1971, Month::January, 1).isPast());
    EXPECT_TRUE(at(2999, Month::December, 31).isFuture());
}

INSTANTIATE_TEST_SUITE_P(Zones, DateTimes,
                         ::testing::Values(Zone{QvTesting::kUtcZone, 0, 0},
                                           Zone{QvTesting::kDaylightZone, 3600, 7200}),
                         [](const ::testing::TestParamInfo<Zone>& info) {
                             return info.param.winterOffset == 0 ? std::string("Utc")
                                                                 : std::string("Daylight");
                         });

} // namespace
