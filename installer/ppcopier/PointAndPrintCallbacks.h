#pragma once

// The spooler's point-and-print callbacks, exported undecorated by name.

#include "windows.h"

extern "C" {

// Where the files of a copy-files set come from and go to: the spooler's proposal is kept.
__attribute__((visibility("default"))) DWORD WINAPI GenerateCopyFilePaths(
    LPCWSTR printerName, LPCWSTR directory, LPBYTE clientInfo, DWORD level, LPWSTR sourceDir,
    LPDWORD sourceDirSize, LPWSTR targetDir, LPDWORD targetDirSize, DWORD flags);

// A copy-file event (added, deleted, ...): nothing to do, every event is accepted.
__attribute__((visibility("default"))) BOOL WINAPI SpoolerCopyFileEvent(LPWSTR printerName, LPWSTR key,
                                                                        DWORD event);
}
