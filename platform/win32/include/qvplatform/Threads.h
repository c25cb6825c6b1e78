// Test control and helpers for threads and waits.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

typedef void* HANDLE;

namespace QvPlatform {

// Time-outs: framework code passes its fixed waits (30 s and the like) through scaledTimeout so
// that tests can shorten them. The factor starts at $QV_TIMEOUT_SCALE (default 1); INFINITE
// (0xFFFFFFFF) stays infinite and a non-zero time-out stays at least 1 ms.
void setTimeoutScale(double factor);
double timeoutScale();
uint32_t scaledTimeout(uint32_t milliseconds);

namespace Threads {
// Threads cannot be killed safely, so stopping one is cooperative: requestStop marks the thread
// (a handle from CreateThread), and its code looks at stopRequested() between steps.
// TerminateThread makes the same request. False when the handle is not a thread.
bool requestStop(HANDLE thread);
// True when a stop was asked of the calling thread (never for threads not made by CreateThread).
bool stopRequested();
// Sleeps up to `milliseconds`, ending early when a stop is asked of the calling thread;
// true when it ended for that reason.
bool sleepUnlessStopped(uint32_t milliseconds);
// How many threads made by CreateThread are still running.
int running();
} // namespace Threads

namespace Events {
// One OpenEventW call, found or not.
struct Opened {
    std::wstring name;
    uint32_t access = 0;
    bool inheritable = false;
    bool found = false;
};
std::vector<Opened> opened();
void clearOpened();
} // namespace Events

} // namespace QvPlatform
