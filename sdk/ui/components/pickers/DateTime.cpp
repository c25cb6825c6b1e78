#include "ui/components/pickers/DateTime.h"

#include <cstdio>

namespace Qvist::XUL {

namespace {
// The reentrant breakdowns: worker threads run beside the UI thread.
std::tm localFields(int64_t ticks) {
    std::tm out{};
    const std::time_t t = static_cast<std::time_t>(ticks);
    localtime_r(&t, &out);
    return out;
}

std::tm utcFields(int64_t ticks) {
    std::tm out{};
    const std::time_t t = static_cast<std::time_t>(ticks);
    gmtime_r(&t, &out);
    return out;
}
} // namespace

DateTime::DateTime(const int64_t& value, DateTimeKind fieldKind) : ticks(value), kind(fieldKind) {
    if (ticks == -1)
        return;
    if (kind == DateTimeKind::Local) {
        // Already the local reading of the ticks, daylight flag included; letting mktime decide
        // again could pick the other reading of an hour that a change repeats.
        fields = localFields(ticks);
        return;
    }
    fields = utcFields(ticks);
    sync();
}

DateTime::DateTime() : DateTime(TimeZero()) {}

DateTime DateTime::Now() {
    tzset();
    const std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1))
        return DateTime(-1, DateTimeKind::Local);
    return DateTime(static_cast<int64_t>(now), DateTimeKind::Local);
}

DateTime DateTime::TimeZero() {
    return DateTime(0, DateTimeKind::Utc);
}

void DateTime::sync() {
    // The C library decides daylight saving for the new date itself: a flag carried over from
    // the old time would shift the clock by an hour across a change.
    fields.tm_isdst = -1;
    ticks = static_cast<int64_t>(std::mktime(&fields));
}

DateTime& DateTime::setField(int std::tm::*field, int fieldValue) {
    fields.*field = fieldValue;
    sync();
    return *this;
}

DateTime& DateTime::setYear(int year) {
    return setField(&std::tm::tm_year, year - 1900);
}

DateTime& DateTime::setMonth(Month month) {
    return setField(&std::tm::tm_mon, static_cast<int>(month) - 1);
}

DateTime& DateTime::setDay(int day) {
    return setField(&std::tm::tm_mday, day);
}

DateTime& DateTime::setDayOfWeek(DayOfWeek day) {
    return setField(&std::tm::tm_wday, static_cast<int>(day));
}

DateTime& DateTime::setHour(int hour) {
    return setField(&std::tm::tm_hour, hour);
}

DateTime& DateTime::setMinute(int minute) {
    return setField(&std::tm::tm_min, minute);
}

DateTime& DateTime::setSecond(int second) {
    return setField(&std::tm::tm_sec, second);
}

std::tm DateTime::localTime() const {
    return localFields(ticks);
}

bool DateTime::isPast() const {
    return Now().ticks >= ticks;
}

bool DateTime::isFuture() const {
    return Now().ticks < ticks;
}

std::string DateTime::toString() const {
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", fields.tm_year + 1900,
                  fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec);
    return text;
}

} // namespace Qvist::XUL
