// Threads and processes.
#pragma once
#include "handleapi.h"
#include "synchapi.h"

#define PROCESS_VM_READ 0x0010
#define PROCESS_QUERY_INFORMATION 0x0400

#ifdef __cplusplus
extern "C" {
#endif

typedef DWORD(WINAPI* PTHREAD_START_ROUTINE)(LPVOID parameter);
typedef PTHREAD_START_ROUTINE LPTHREAD_START_ROUTINE;

#define STILL_ACTIVE 259
#define CREATE_SUSPENDED 0x00000004
#define STARTF_USESHOWWINDOW 0x00000001

typedef struct _STARTUPINFOW {
    DWORD cb;
    LPWSTR lpReserved;
    LPWSTR lpDesktop;
    LPWSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
} STARTUPINFOW, *LPSTARTUPINFOW;

typedef struct _PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
} PROCESS_INFORMATION, *LPPROCESS_INFORMATION;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD creationFlags, LPDWORD threadId);
// Starts a program with posix_spawn. The command line is split into arguments by the Windows
// rules (blanks separate, double quotes group, backslashes escape only before a quote); the
// program is `applicationName` when given, else the first argument. The process handle can be
// waited for and gives the exit code; the thread handle stands for its first thread.
BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                    LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    LPVOID environment, LPCWSTR currentDirectory, LPSTARTUPINFOW startupInfo,
                    LPPROCESS_INFORMATION processInformation);
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
// Kills the process at once; a wait for it then ends and its exit code is `exitCode`. Fails
// with ERROR_ACCESS_DENIED when it has already ended.
BOOL TerminateProcess(HANDLE process, UINT exitCode);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
// There is no safe way to kill a thread here: TerminateThread asks the thread to stop (see
// QvPlatform::Threads::stopRequested) and fails with ERROR_NOT_SUPPORTED; the thread runs on
// until it returns.
BOOL TerminateThread(HANDLE thread, DWORD exitCode);
DWORD GetThreadId(HANDLE thread);
// A new handle to a running thread that CreateThread made, to wait for it; ERROR_INVALID_PARAMETER
// for an id of no such thread (one that ended included).
HANDLE OpenThread(DWORD desiredAccess, BOOL inheritHandle, DWORD threadId);
DWORD GetCurrentThreadId(void);
DWORD GetCurrentProcessId(void);
// Opens a process of the stand-in's process table (qvplatform/Processes.h) or this process, and,
// with SYNCHRONIZE, any other running process, whose handle is signalled when it ends;
// ERROR_INVALID_PARAMETER for an id of neither, ERROR_ACCESS_DENIED for one that may not be
// opened.
HANDLE OpenProcess(DWORD desiredAccess, BOOL inheritHandle, DWORD processId);
HANDLE GetCurrentThread(void);
HANDLE GetCurrentProcess(void);
// The token the calling thread impersonates (`thread` is GetCurrentThread()), as a new handle
// to close with CloseHandle. Fails with ERROR_NO_TOKEN when the thread acts as itself.
// `openAsSelf` makes no difference here: the stand-in checks no access.
BOOL OpenThreadToken(HANDLE thread, DWORD desiredAccess, BOOL openAsSelf, PHANDLE token);

#ifdef __cplusplus
}
#endif
