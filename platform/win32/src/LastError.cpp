// Thread-local last error, as the kernel keeps it per thread.
#include "winbase.h"

namespace {
thread_local DWORD lastError = 0;
}

extern "C" DWORD GetLastError(void) {
    return lastError;
}
extern "C" void SetLastError(DWORD code) {
    lastError = code;
}
