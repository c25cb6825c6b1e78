// A date and time: a C library time count with its broken-down fields, kept consistent through
// the C library's local-time functions. Ticks of -1 mean "unset".
#pragma once
#include <cstdint>
#include <ctime>
#include <string>

namespace Qvist::XUL {

enum class DateTimeKind : int32_t {
    Local = 0, // the fields came from local time
    Utc = 1,   // the fields came from UTC
};

enum class Month : int32_t {
    January = 1,
    February,
    March,
    April,
    May,
    June,
    July,
    August,
    September,
    October,
    November,
    December,
};

enum class DayOfWeek : int32_t {
    Sunday = 0,
    Monday,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday,
};

class DateTime {
public:
    // Unset for ticks -1. Otherwise the UTC (Utc) or local (Local) breakdown of `ticks`, which
    // is then read back as local time: for Utc the ticks move by the zone's offset.
    DateTime(const int64_t& ticks, DateTimeKind kind);
    // The same as TimeZero().
    DateTime();

    // The current local time; unset when the clock cannot be read.
    static DateTime Now();
    // 1970-01-01 00:00:00 as fields, read as local time.
    static DateTime TimeZero();

    // Each sets one field and normalises the rest (out-of-range values roll over); the day of
    // the week is recomputed from the date, so setDayOfWeek has no lasting effect.
    DateTime& setYear(int year);
    DateTime& setMonth(Month month);
    DateTime& setDay(int day);
    DateTime& setDayOfWeek(DayOfWeek day);
    DateTime& setHour(int hour);
    DateTime& setMinute(int minute);
    DateTime& setSecond(int second);

    int getYear() const { return fields.tm_year + 1900; }
    Month getMonth() const { return static_cast<Month>(fields.tm_mon + 1); }
    int getDay() const { return fields.tm_mday; }
    DayOfWeek getDayOfWeek() const { return static_cast<DayOfWeek>(fields.tm_wday); }
    int getHour() const { return fields.tm_hour; }
    int getMinute() const { return fields.tm_min; }
    int getSecond() const { return fields.tm_sec; }
    int64_t getTicks() const { return ticks; }
    DateTimeKind getKind() const { return kind; }
    std::tm getTM() const { return fields; }
    // A fresh local breakdown of the ticks.
    std::tm localTime() const;
    bool isSet() const { return ticks != -1; }

    // Whether now is at or after this time, or before it.
    bool isPast() const;
    bool isFuture() const;

    // "YYYY/MM/DD hh:mm:ss" from the fields.
    std::string toString() const;

    bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    bool operator!=(const DateTime& other) const { return ticks != other.ticks; }
    bool operator<(const DateTime& other) const { return ticks < other.ticks; }
    bool operator>(const DateTime& other) const { return ticks > other.ticks; }
    bool operator<=(const DateTime& other) const { return ticks <= other.ticks; }
    bool operator>=(const DateTime& other) const { return ticks >= other.ticks; }

private:
    // Reads the fields as local time: new ticks, normalised fields.
    void sync();
    // Stores one field, then syncs.
    DateTime& setField(int std::tm::*field, int fieldValue);

    int64_t ticks;
    std::tm fields{};
    DateTimeKind kind;
};

} // namespace Qvist::XUL
