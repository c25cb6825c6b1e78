#include "core/Monitor.h"

namespace Qvist {

Monitor::Monitor() : event_(nullptr) {
    InitializeCriticalSection(&section_);
    event_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
}

Monitor::~Monitor() {
    DeleteCriticalSection(&section_);
    if (event_)
        CloseHandle(event_);
}

void Monitor::enter() {
    EnterCriticalSection(&section_);
}
void Monitor::exit() {
    LeaveCriticalSection(&section_);
}

void Monitor::wait(long) {
    LeaveCriticalSection(&section_);
    WaitForSingleObject(event_, INFINITE);
    EnterCriticalSection(&section_);
}

void Monitor::signal() {
    SetEvent(event_);
}

} // namespace Qvist
