// The process's current folder and environment.
#pragma once
#include "windef.h"

#ifdef __cplusplus
extern "C" {
#endif

DWORD GetCurrentDirectoryW(DWORD bufferLength, LPWSTR buffer);
BOOL SetCurrentDirectoryW(LPCWSTR path);
// The command line the process was started with: the raw line its CreateProcessW starter gave,
// or, for a process started otherwise, its arguments joined by the Windows quoting rules. The
// text lives as long as the process.
LPWSTR GetCommandLineW(void);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Names compare without case. An unset variable gives 0 with ERROR_ENVVAR_NOT_FOUND; an empty
// one gives 0 with ERROR_SUCCESS.
DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);
// A null value removes the variable.
BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value);
// The text with each "%NAME%" of a set variable replaced by its value; an unset variable stays
// as it is written. The units stored with the terminator, or, when `size` is too small, the size
// needed (nothing is stored then).
DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size);

#ifdef __cplusplus
}
#endif
