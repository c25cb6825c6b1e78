// Clocks and time conversions. The system time is the host's unless a test froze or moved it;
// local time applies the current offset from UTC (as Windows does, whatever the date converted).
#include "qvplatform/Immortal.h"
#include "qvplatform.h"
#include "sysinfoapi.h"
#include "winbase.h"

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>

namespace {

constexpr int64_t k100nsPerMs = 10000;
// The 369 years from 1601 to 1970 hold 89 leap days: 369 * 365 + 89 = 134774.
constexpr int64_t kDaysFrom1601To1970 = 134774;

// Settings shared by the whole process, read and written under lock. The system time and the tick
// count are adjusted separately; moving one leaves the other alone.
struct ClockState {
    std::mutex lock;
    // While set, it is the system time itself, and neither the host's clock nor shift counts.
    std::optional<uint64_t> frozen;
    int64_t shift = 0; // 100-ns units added to the host's time
    std::optional<int32_t> utcOffsetMinutes;
    int64_t tickShiftMs = 0;
};
// A process started with $QV_FROZEN_SYSTEM_TIME (decimal 100-ns intervals since 1601) starts with
// its system time frozen there, so that a program a test or the demo runs writes the same bytes.
ClockState& state() {
    static QvPlatform::Immortal<ClockState> s;
    static std::once_flag fromEnvironment;
    // Read once, on the first use of the clock; later changes to the variable have no effect, and
    // reset() lifts this freeze too.
    std::call_once(fromEnvironment, [] {
        if (const char* frozen = std::getenv("QV_FROZEN_SYSTEM_TIME"); frozen && *frozen)
            s.get().frozen = std::strtoull(frozen, nullptr, 10);
    });
    return s.get();
}

uint64_t hostNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return QvPlatform::Clock::kUnixEpochAsFileTime + static_cast<uint64_t>(ts.tv_sec) * 10000000ull +
           static_cast<uint64_t>(ts.tv_nsec) / 100;
}

// Does not follow changes to the wall clock, so tick and performance counts are based on it.
uint64_t monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

uint64_t systemNow() {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.lock);
    // A negative shift works as well: it is converted to unsigned and the addition wraps round to
    // the earlier time.
    return s.frozen ? *s.frozen : hostNow() + s.shift;
}

// Local minus UTC, in 100-ns units, as it is now.
int64_t localBias() {
    ClockState& s = state();
    {
        std::lock_guard<std::mutex> lock(s.lock);
        // A set offset replaces the host's time zone. 120 minutes gives 72000000000 units, two
        // hours ahead of UTC.
        if (s.utcOffsetMinutes)
            return static_cast<int64_t>(*s.utcOffsetMinutes) * 60 * 10000000;
    }
    time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC and includes summer time if it is in force now.
    return static_cast<int64_t>(local.tm_gmtoff) * 10000000;
}

uint64_t toU64(const FILETIME& ft) {
    return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}
FILETIME toFileTime(uint64_t v) {
    return FILETIME{static_cast<DWORD>(v), static_cast<DWORD>(v >> 32)};
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end; January and February
    // belong to the year before.
    y -= m <= 2;
    // Rounds down for negative years too, so that yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 becomes year 1969 with era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 +
    // 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. For day 0, doe is 135080, and (135080 - 92 +
    // 3 - 0) / 365 gives 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

bool isLeap(unsigned y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; SystemTimeToFileTime tests it before
// calling.
unsigned daysInMonth(unsigned y, unsigned m) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

void toSystemTime(uint64_t v, SYSTEMTIME& st) {
    // Anything below a millisecond is cut off, so converting to SYSTEMTIME and back can lose up to
    // 9999 units.
    uint64_t ms = v / k100nsPerMs;
    int64_t days = static_cast<int64_t>(ms / 86400000);
    uint64_t inDay = ms % 86400000;
    int64_t y;
    unsigned m, d;
    civilFromDays(days - kDaysFrom1601To1970, y, m, d);
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    st.wDayOfWeek = static_cast<WORD>((days + 1) % 7); // 1601-01-01 was a Monday
    st.wHour = static_cast<WORD>(inDay / 3600000);
    st.wMinute = static_cast<WORD>(inDay / 60000 % 60);
    st.wSecond = static_cast<WORD>(inDay / 1000 % 60);
    st.wMilliseconds = static_cast<WORD>(inDay % 1000);
}

bool shifted(const FILETIME* in, LPFILETIME out, int64_t bias) {
    if (!in || !out) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    *out = toFileTime(toU64(*in) + static_cast<uint64_t>(bias));
    return true;
}

} // namespace

namespace QvPlatform::Clock {

// Freezes the clock as well as setting it: time stands still until advance() moves it or reset()
// lets it run again.
void setSystemTime(uint64_t fileTime) {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.lock);
    s.frozen = fileTime;
}

// Moves the frozen time if there is one, otherwise adds to the shift over the running host clock.
// Negative values go back; 1500 ms is 15000000 units.
void advance(int64_t milliseconds) {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.lock);
    if (s.frozen)
        *s.frozen += static_cast<uint64_t>(milliseconds * k100nsPerMs);
    else
        s.shift += milliseconds * k100nsPerMs;
}

void setUtcOffset(int32_t minutes) {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.lock);
    s.utcOffsetMinutes = minutes;
}

void setTickCount(uint64_t milliseconds) {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.lock);
    // Stores a difference, so the count runs on from the given value. Set to 100 when the
    // monotonic clock shows 5000 ms, the shift is -4900, and one second later the count is 1100.
    s.tickShiftMs = static_cast<int64_t>(milliseconds) - static_cast<int64_t>(monotonicNs() / 1000000);
}

void reset() {
    ClockState& s = state();
    std::lock_guard<std::mutex> lock(s.lock);
    s.frozen.reset();
    s.shift = 0;
    s.utcOffsetMinutes.reset();
    s.tickShiftMs = 0;
}

} // namespace QvPlatform::Clock

extern "C" ULONGLONG GetTickCount64(void) {
    int64_t shift;
    {
        ClockState& s = state();
        std::lock_guard<std::mutex> lock(s.lock);
        shift = s.tickShiftMs;
    }
    return static_cast<ULONGLONG>(static_cast<int64_t>(monotonicNs() / 1000000) + shift);
}

extern "C" DWORD GetTickCount(void) {
    // Keeps the low 32 bits, so the count returns to 0 after about 49.7 days.
    return static_cast<DWORD>(GetTickCount64());
}

// A 10 MHz counter, as current Windows versions give.
extern "C" BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
    // One count per 100 ns, matching the frequency below. Neither setTickCount nor a frozen system
    // time affects it.
    count->QuadPart = static_cast<LONGLONG>(monotonicNs() / 100);
    return TRUE;
}

extern "C" BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    frequency->QuadPart = 10000000;
    return TRUE;
}

extern "C" void GetSystemTimeAsFileTime(LPFILETIME time) {
    *time = toFileTime(systemNow());
}
extern "C" void GetSystemTimePreciseAsFileTime(LPFILETIME time) {
    *time = toFileTime(systemNow());
}
extern "C" void GetSystemTime(LPSYSTEMTIME time) {
    toSystemTime(systemNow(), *time);
}
extern "C" void GetLocalTime(LPSYSTEMTIME time) {
    toSystemTime(systemNow() + static_cast<uint64_t>(localBias()), *time);
}

extern "C" BOOL FileTimeToLocalFileTime(const FILETIME* utc, LPFILETIME local) {
    return shifted(utc, local, localBias());
}

extern "C" BOOL LocalFileTimeToFileTime(const FILETIME* local, LPFILETIME utc) {
    // Uses the offset in force now, so it undoes FileTimeToLocalFileTime only while that offset
    // stays the same.
    return shifted(local, utc, -localBias());
}

extern "C" BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime) {
    // Values with the top bit set are refused.
    if (!fileTime || !systemTime || toU64(*fileTime) >= 0x8000000000000000ull) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    toSystemTime(toU64(*fileTime), *systemTime);
    return TRUE;
}

extern "C" BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME fileTime) {
    // The month is tested before daysInMonth uses it. wDayOfWeek is ignored, and a leap second,
    // 60, is refused.
    if (!st || !fileTime || st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 ||
        st->wDay < 1 || st->wDay > daysInMonth(st->wYear, st->wMonth) || st->wHour > 23 || st->wMinute > 59 ||
        st->wSecond > 59 || st->wMilliseconds > 999) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    int64_t days = daysFromCivil(st->wYear, st->wMonth, st->wDay) + kDaysFrom1601To1970;
    // 1970-01-01 at midnight is 134774 days, or 11644473600000 ms, which gives a file time of
    // 116444736000000000.
    uint64_t ms = static_cast<uint64_t>(days) * 86400000ull + st->wHour * 3600000ull +
                  st->wMinute * 60000ull + st->wSecond * 1000ull + st->wMilliseconds;
    *fileTime = toFileTime(ms * k100nsPerMs);
    return TRUE;
}
