#include "core/Exception.h"
#include "sdk/tests/support/TextWidgets.h"
#include "sdk/tests/support/TimeZone.h"
#include "testing/RecordingPickerPeers.h"
#include "ui/components/pickers/DateTimePicker.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::Hook;
using QvTesting::RecordingDateTimePickerPeer;

namespace {

DateTime at(int year, Month month, int day, int hour = 0) {
    DateTime d = DateTime::TimeZero();
    d.setYear(year).setMonth(month).setDay(day).setHour(hour);
    return d;
}

DateTime daysFromNow(int days) {
    DateTime d = DateTime::Now();
    d.setDay(d.getDay() + days);
    return d;
}

class Pickers : public QvTesting::TextWidgetTest, public ::testing::WithParamInterface<const char*> {
protected:
    SmartPtr<DateTimePicker> picker(unsigned int kind = DateTimePicker::ShortDate) {
        return SmartPtr<DateTimePicker>(new DateTimePicker(toolkit, kind));
    }
    // A time picker (minimum TimeZero) with the range 2000 to 2010 and the value 2005.
    SmartPtr<DateTimePicker> ranged() {
        SmartPtr<DateTimePicker> p = picker(DateTimePicker::TimeOnly);
        p->setMaxDisplayDate(at(2010, Month::January, 1));
        p->setMinDisplayDate(at(2000, Month::January, 1));
        p->setValue(at(2005, Month::June, 1), false);
        return p;
    }

    QvTesting::ScopedTimeZone zone_{GetParam()};
};

TEST_P(Pickers, ADatePickerStartsAtItsCreationAndATimePickerAtTimeZero) {
    const DateTime before = DateTime::Now();
    SmartPtr<DateTimePicker> date = picker(DateTimePicker::LongDate | DateTimePicker::DropDown);
    EXPECT_GE(date->getMinDisplayDate(), before);
    EXPECT_LE(date->getMinDisplayDate(), DateTime::Now());
    EXPECT_FALSE(date->getValue().isSet());
    EXPECT_FALSE(date->getMaxDisplayDate().isSet());
    EXPECT_EQ(date->getDTPKind(), DateTimePicker::LongDate | DateTimePicker::DropDown);

    date->setValue(daysFromNow(-1), true);
    EXPECT_FALSE(date->getValue().isSet());
    date->setValue(daysFromNow(1), true);
    EXPECT_EQ(date->getValue(), daysFromNow(1));

    SmartPtr<DateTimePicker> time = picker(DateTimePicker::TimeOnly);
    EXPECT_EQ(time->getMinDisplayDate(), DateTime::TimeZero());
    time->setValue(at(1971, Month::March, 1), false);
    EXPECT_EQ(time->getValue(), at(1971, Month::March, 1));
}

TEST_P(Pickers, ValuesAndBoundsThatWouldLeaveTheRangeAreRefused) {
    const DateTime min = at(2000, Month::January, 1), max = at(2010, Month::January, 1);
    const DateTime value = at(2005, Month::June, 1), unset(-1, DateTimeKind::Local);
    struct Case {
        const char* name;
        std::function<void(DateTimePicker&)> change;
        DateTime value, min, max;
    };
    const Case cases[] = {
        {"value at the minimum", [&](DateTimePicker& p) { p.setValue(min, false); }, min, min, max},
        {"value at the maximum", [&](DateTimePicker& p) { p.setValue(max, false); }, max, min, max},
        {"value a second early", [&](DateTimePicker& p) { p.setValue(DateTime(min).setSecond(-1), false); },
         value, min, max},
        {"value a second late", [&](DateTimePicker& p) { p.setValue(DateTime(max).setSecond(1), false); },
         value, min, max},
        {"unset value", [&](DateTimePicker& p) { p.setValue(unset, false); }, value, min, max},
        {"minimum equal to the maximum", [&](DateTimePicker& p) { p.setMinDisplayDate(max); }, value, min,
         max},
        {"maximum equal to the minimum", [&](DateTimePicker& p) { p.setMaxDisplayDate(min); }, value, min,
         max},
        {"minimum above the value", [&](DateTimePicker& p) { p.setMinDisplayDate(at(2006, Month::May, 1)); },
         value, min, max},
        {"maximum below the value", [&](DateTimePicker& p) { p.setMaxDisplayDate(at(2004, Month::May, 1)); },
         value, min, max},
        {"minimum at the value", [&](DateTimePicker& p) { p.setMinDisplayDate(value); }, value, value, max},
        {"maximum at the value", [&](DateTimePicker& p) { p.setMaxDisplayDate(value); }, value, min, value},
        {"unset minimum", [&](DateTimePicker& p) { p.setMinDisplayDate(unset); }, value, min, max},
        {"unset maximum", [&](DateTimePicker& p) { p.setMaxDisplayDate(unset); }, value, min, max},
    };
    for (const Case& c : cases) {
        SmartPtr<DateTimePicker> p = ranged();
        c.change(*p);
        EXPECT_EQ(p->getValue().toString(), c.value.toString()) << c.name;
        EXPECT_EQ(p->getMinDisplayDate().toString(), c.min.toString()) << c.name;
        EXPECT_EQ(p->getMaxDisplayDate().toString(), c.max.toString()) << c.name;
    }
}

TEST_P(Pickers, RealisingPushesFormatValueMinimumAndMaximumInOrder) {
    SmartPtr<DateTimePicker> p = ranged();
    p->setFormat(L"yyyy'/'MM'/'dd");
    placed(p, "when");
    EXPECT_EQ(calls("when"),
              (Lines{"setFormat yyyy'/'MM'/'dd", "setValue 2005/06/01 00:00:00",
                     "setMinDisplayDate 2000/01/01 00:00:00", "setMaxDisplayDate 2010/01/01 00:00:00"}));

    // Later changes reach the peer; refused ones and those not meant for it do not.
    log().clear();
    p->setValue(at(2006, Month::June, 1), true);
    p->setValue(at(2007, Month::June, 1), false);
    p->setValue(at(2011, Month::June, 1), true);
    p->setMinDisplayDate(at(2001, Month::January, 1));
    p->setMaxDisplayDate(at(2000, Month::January, 1));
    p->setFormat(L"HH");
    EXPECT_EQ(calls("when"), (Lines{"setValue 2006/06/01 00:00:00", "setMinDisplayDate 2001/01/01 00:00:00",
                                    "setFormat HH"}));
}

TEST_P(Pickers, RealisingFillsAnUnsetValueWithNowOrTheNearerBound) {
    const DateTime before = DateTime::Now();
    SmartPtr<DateTimePicker> plain = placed(picker(), "now");
    EXPECT_GE(plain->getValue(), before);
    EXPECT_LE(plain->getValue(), DateTime::Now());
    // No format: the value and the minimum only.
    ASSERT_EQ(calls("now").size(), 2u);
    EXPECT_EQ(calls("now")[0], "setValue " + plain->getValue().toString());

    SmartPtr<DateTimePicker> future = picker();
    future->setMinDisplayDate(daysFromNow(2));
    placed(future, "future");
    EXPECT_EQ(future->getValue(), future->getMinDisplayDate());

    SmartPtr<DateTimePicker> past = picker(DateTimePicker::TimeOnly);
    past->setMaxDisplayDate(at(2001, Month::January, 1));
    placed(past, "past");
    EXPECT_EQ(past->getValue().toString(), "2001/01/01 00:00:00");
    EXPECT_EQ(calls("past"), (Lines{"setValue 2001/01/01 00:00:00", "setMinDisplayDate 1970/01/01 00:00:00",
                                    "setMaxDisplayDate 2001/01/01 00:00:00"}));

    // A value already set stays.
    SmartPtr<DateTimePicker> kept = placed(ranged(), "kept");
    EXPECT_EQ(kept->getValue().toString(), "2005/06/01 00:00:00");
}

TEST_P(Pickers, TheAttributeKeysReadAndSetTheFieldsWithoutARangeCheck) {
    SmartPtr<DateTimePicker> p = picker(DateTimePicker::TimeOnly);
    p->setValue(DateTime::TimeZero()
                    .setYear(2024)
                    .setMonth(Month::March)
                    .setDay(2)
                    .setHour(9)
                    .setMinute(5)
                    .setSecond(7),
                false);
    const std::pair<const wchar_t*, const wchar_t*> reads[] = {
        {L"year", L"2024"},   {L"month", L"3"}, {L"day", L"2"},    {L"dayofmonth", L"2"},
        {L"dayofweek", L"6"}, {L"hour", L"9"},  {L"minute", L"5"}, {L"second", L"7"},
    };
    for (const auto& [key, text] : reads)
        EXPECT_EQ(p->getAttribute(key), text) << narrow(key);

    p->setAttribute(L"month", L"13");
    EXPECT_EQ(p->getValue().toString(), "2025/01/02 09:05:07");
    p->setAttribute(L"dayofmonth", L"31");
    p->setAttribute(L"hour", L"23");
    p->setAttribute(L"minute", L"0");
    p->setAttribute(L"second", L"60");
    EXPECT_EQ(p->getValue().toString(), "2025/01/31 23:01:00");

    // Outside the range, and only the model changes before realisation.
    p->setMaxDisplayDate(at(2026, Month::January, 1));
    p->setAttribute(L"year", L"2030");
    EXPECT_EQ(p->getValue().getYear(), 2030);
    EXPECT_EQ(log().count("setValue"), 0u);
    EXPECT_THROW(p->getAttribute(L"era"), Exception);

    placed(p, "t");
    log().clear();
    p->setAttribute(L"day", L"5");
    EXPECT_EQ(calls("t"), (Lines{"setValue 2030/01/05 23:01:00"}));
}

TEST_P(Pickers, AUserEditTakesTheValueThroughTheRangeAndReportsIt) {
    SmartPtr<DateTimePicker> p = placed(ranged(), "edit");
    int changes = 0;
    Hook<EventArg<DateTimePicker>> hook([&](EventArg<DateTimePicker> arg) {
        ++changes;
        EXPECT_EQ(&arg.getSender(), p.get());
    });
    hook.listen(p->onChange);
    log().clear();

    peerOf<RecordingDateTimePickerPeer>(*p).userEdit(at(2008, Month::February, 29));
    EXPECT_EQ(p->getValue().toString(), "2008/02/29 00:00:00");
    peerOf<RecordingDateTimePickerPeer>(*p).userEdit(at(2012, Month::February, 29));
    EXPECT_EQ(p->getValue().toString(), "2008/02/29 00:00:00");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(calls("edit"), Lines{});
}

INSTANTIATE_TEST_SUITE_P(Zones, Pickers, ::testing::Values(QvTesting::kUtcZone, QvTesting::kDaylightZone),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? std::string("Utc") : std::string("Daylight");
                         });

} // namespace
