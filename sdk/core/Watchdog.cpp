#include "core/Watchdog.h"

namespace Qvist {

Watchdog::Watchdog() : Util::Thread(true), semaphore_(-1, 0, L"") {}
Watchdog::~Watchdog() {}

bool Watchdog::run() {
    return true;
}
void Watchdog::setTimer(int) {}
void Watchdog::checkIsGood() {}
void Watchdog::init() {}
void Watchdog::cancelTimer() {}
void Watchdog::releaseGlobalLock() {}
DWORD Watchdog::getOwnerThreadId() {
    return 0;
}

} // namespace Qvist
