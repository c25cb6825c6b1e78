#include "qvplatform.h"
#include "windows.h"

#include <gtest/gtest.h>

namespace {

uint64_t value(const FILETIME& ft) {
    return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}
FILETIME fileTime(uint64_t v) {
    return FILETIME{static_cast<DWORD>(v), static_cast<DWORD>(v >> 32)};
}

struct DateCase {
    uint64_t fileTime;
    WORD year, month, dayOfWeek, day, hour, minute, second, ms;
};

TEST(Clock, FileTimesAndSystemTimesConvertBothWays) {
    const DateCase cases[] = {
        {0, 1601, 1, 1, 1, 0, 0, 0, 0},
        {116444736000000000ull, 1970, 1, 4, 1, 0, 0, 0, 0},
        {125911584000000000ull, 2000, 1, 6, 1, 0, 0, 0, 0},
        {125962560000000000ull, 2000, 2, 2, 29, 0, 0, 0, 0},
        {134108062615120000ull, 2025, 12, 0, 21, 15, 57, 41, 512},
    };
    for (const auto& c : cases) {
        SYSTEMTIME st{};
        FILETIME ft = fileTime(c.fileTime);
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &st)) << c.fileTime;
        EXPECT_EQ(st.wYear, c.year) << c.fileTime;
        EXPECT_EQ(st.wMonth, c.month) << c.fileTime;
        EXPECT_EQ(st.wDay, c.day) << c.fileTime;
        EXPECT_EQ(st.wDayOfWeek, c.dayOfWeek) << c.fileTime;
        EXPECT_EQ(st.wHour, c.hour);
        EXPECT_EQ(st.wMinute, c.minute);
        EXPECT_EQ(st.wSecond, c.second);
        EXPECT_EQ(st.wMilliseconds, c.ms);
        FILETIME back{};
        ASSERT_TRUE(SystemTimeToFileTime(&st, &back));
        EXPECT_EQ(value(back), c.fileTime);
    }
}

TEST(Clock, InvalidSystemTimesAreRefused) {
    SYSTEMTIME good{2024, 2, 0, 29, 23, 59, 59, 999};
    FILETIME ft{};
    EXPECT_TRUE(SystemTimeToFileTime(&good, &ft));
    SYSTEMTIME bad[] = {{2023, 2, 0, 29, 0, 0, 0, 0},   {2024, 13, 0, 1, 0, 0, 0, 0},
                        {2024, 1, 0, 0, 0, 0, 0, 0},    {2024, 1, 0, 1, 24, 0, 0, 0},
                        {2024, 1, 0, 1, 0, 60, 0, 0},   {2024, 1, 0, 1, 0, 0, 60, 0},
                        {2024, 1, 0, 1, 0, 0, 0, 1000}, {1600, 12, 0, 31, 0, 0, 0, 0}};
    for (const auto& st : bad) {
        SetLastError(0);
        EXPECT_FALSE(SystemTimeToFileTime(&st, &ft)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    FILETIME tooLate = fileTime(0x8000000000000000ull);
    SYSTEMTIME st{};
    EXPECT_FALSE(FileTimeToSystemTime(&tooLate, &st));
}

TEST(Clock, AFrozenClockGivesItsTimeInEveryFormAndMovesOnlyWhenAdvanced) {
    const uint64_t t = 134108062615120000ull; // 2025-12-21 15:57:41.512 UTC
    QvPlatform::Clock::setSystemTime(t);
    QvPlatform::Clock::setUtcOffset(90);
    FILETIME ft{}, precise{};
    GetSystemTimeAsFileTime(&ft);
    GetSystemTimePreciseAsFileTime(&precise);
    EXPECT_EQ(value(ft), t);
    EXPECT_EQ(value(precise), t);
    SYSTEMTIME utc{}, local{};
    GetSystemTime(&utc);
    GetLocalTime(&local);
    EXPECT_EQ(utc.wHour, 15);
    EXPECT_EQ(local.wHour, 17);
    EXPECT_EQ(local.wMinute, 27);
    FILETIME localFt{}, back{};
    EXPECT_TRUE(FileTimeToLocalFileTime(&ft, &localFt));
    EXPECT_EQ(value(localFt), t + 90ull * 60 * 10000000);
    EXPECT_TRUE(LocalFileTimeToFileTime(&localFt, &back));
    EXPECT_EQ(value(back), t);

    QvPlatform::Clock::advance(1500);
    GetSystemTimeAsFileTime(&ft);
    EXPECT_EQ(value(ft), t + 15000000);
    QvPlatform::Clock::reset();
    GetSystemTimeAsFileTime(&ft);
    EXPECT_GT(value(ft), t);
}

TEST(Clock, TickCountAndPerformanceCounterRunForwards) {
    QvPlatform::Clock::setTickCount(0xFFFFFFF0ull);
    ULONGLONG before = GetTickCount64();
    EXPECT_GE(before, 0xFFFFFFF0ull);
    Sleep(20);
    EXPECT_GT(GetTickCount64(), before);
    EXPECT_LT(GetTickCount(), 0x1000u) << "the 32-bit count wrapped";
    LARGE_INTEGER f{}, a{}, b{};
    EXPECT_TRUE(QueryPerformanceFrequency(&f));
    EXPECT_EQ(f.QuadPart, 10000000);
    QueryPerformanceCounter(&a);
    Sleep(2);
    QueryPerformanceCounter(&b);
    EXPECT_GT(b.QuadPart, a.QuadPart);
    QvPlatform::Clock::reset();
}

} // namespace
