// Threads and processes.
#pragma once
#include "handleapi.h"
#include "synchapi.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef DWORD(WINAPI* PTHREAD_START_ROUTINE)(LPVOID parameter);
typedef PTHREAD_START_ROUTINE LPTHREAD_START_ROUTINE;

#define STILL_ACTIVE 259
#define CREATE_SUSPENDED 0x00000004

HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD creationFlags, LPDWORD threadId);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
// There is no safe way to kill a thread here: TerminateThread asks the thread to stop (see
// QvPlatform::Threads::stopRequested) and fails with ERROR_NOT_SUPPORTED; the thread runs on
// until it returns.
BOOL TerminateThread(HANDLE thread, DWORD exitCode);
DWORD GetThreadId(HANDLE thread);
DWORD GetCurrentThreadId(void);
DWORD GetCurrentProcessId(void);
HANDLE GetCurrentThread(void);
HANDLE GetCurrentProcess(void);
// The token the calling thread impersonates (`thread` is GetCurrentThread()), as a new handle
// to close with CloseHandle. Fails with ERROR_NO_TOKEN when the thread acts as itself.
// `openAsSelf` makes no difference here: the stand-in checks no access.
BOOL OpenThreadToken(HANDLE thread, DWORD desiredAccess, BOOL openAsSelf, PHANDLE token);

#ifdef __cplusplus
}
#endif
