// Handles of kernel objects (threads, events, semaphores, mutexes, files).
#pragma once
#include "windef.h"

#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

#ifdef __cplusplus
extern "C" {
#endif

BOOL CloseHandle(HANDLE handle);

#ifdef __cplusplus
}
#endif
