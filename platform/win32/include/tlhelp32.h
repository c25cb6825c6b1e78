// Tool Help: a snapshot of the running processes, walked entry by entry.
#pragma once
#include "windef.h"

#ifdef __cplusplus
extern "C" {
#endif

#define TH32CS_SNAPPROCESS 0x00000002

// szExeFile is the base name of the process's executable; cntThreads its thread count.
typedef struct tagPROCESSENTRY32W {
    DWORD dwSize;
    DWORD cntUsage;
    DWORD th32ProcessID;
    ULONG_PTR th32DefaultHeapID;
    DWORD th32ModuleID;
    DWORD cntThreads;
    DWORD th32ParentProcessID;
    LONG pcPriClassBase;
    DWORD dwFlags;
    char16_t szExeFile[MAX_PATH];
} PROCESSENTRY32W, *LPPROCESSENTRY32W;

// The processes running now (only TH32CS_SNAPPROCESS is known; the process id is not looked at);
// INVALID_HANDLE_VALUE, with the last error set, for other flags. Closed with CloseHandle.
HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD processId);
// The first or the next entry; FALSE with ERROR_NO_MORE_FILES past the last one, and with
// ERROR_BAD_LENGTH when dwSize is not the structure's size.
BOOL Process32FirstW(HANDLE snapshot, LPPROCESSENTRY32W entry);
BOOL Process32NextW(HANDLE snapshot, LPPROCESSENTRY32W entry);

#ifdef __cplusplus
}

static_assert(sizeof(PROCESSENTRY32W) == 568, "the Windows x64 size");
#endif
