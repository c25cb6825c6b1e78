// Network connections: the user name.
#pragma once
#include "windef.h"

#ifdef __cplusplus
extern "C" {
#endif

// The user of the local session (name null): NO_ERROR, or ERROR_MORE_DATA with the size
// needed (with the terminator) in *length.
DWORD WNetGetUserW(LPCWSTR name, LPWSTR userName, LPDWORD length);

#ifdef __cplusplus
}
#endif
