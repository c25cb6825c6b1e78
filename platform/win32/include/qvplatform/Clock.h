// Test control of the clocks: the system time can be frozen and moved, the local time zone's
// offset set, and the tick count (and performance counter) shifted. A process started with
// $QV_FROZEN_SYSTEM_TIME (decimal 100-ns intervals since 1601-01-01 UTC) starts frozen there.
#pragma once
#include <cstdint>

namespace QvPlatform::Clock {

// 100-ns intervals between 1601-01-01 and 1970-01-01, both UTC.
constexpr uint64_t kUnixEpochAsFileTime = 116444736000000000ull;

// Freezes the system time at `fileTime` (100-ns intervals since 1601-01-01 UTC).
void setSystemTime(uint64_t fileTime);
// Moves the system time (frozen or running) by `milliseconds` (may be negative).
void advance(int64_t milliseconds);
// Local time = UTC + `minutes` (instead of the host's current offset).
void setUtcOffset(int32_t minutes);
// Shifts GetTickCount64 so that it reads `milliseconds` now (and keeps running).
void setTickCount(uint64_t milliseconds);
// Back to the host clocks.
void reset();

} // namespace QvPlatform::Clock
