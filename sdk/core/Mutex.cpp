#include "core/Mutex.h"

namespace Qvist {

Mutex::Mutex() {
    InitializeCriticalSection(&section_);
}
Mutex::~Mutex() {
    DeleteCriticalSection(&section_);
}
void Mutex::lock() {
    EnterCriticalSection(&section_);
}
void Mutex::unlock() {
    LeaveCriticalSection(&section_);
}

} // namespace Qvist
