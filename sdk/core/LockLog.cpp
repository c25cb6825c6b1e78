#include "core/LockLog.h"

#include <cstdio>

namespace Qvist::LockLog {

// Until the process logger exists the warnings go to the standard error stream, and lock
// tracing (a logger setting) is off.
void warning(const char* text) {
    std::fputs(text, stderr);
    std::fflush(stderr);
}

void trace(const char*, const void*) {}

} // namespace Qvist::LockLog
