// Network user name.
#pragma once
#include "windef.h"
#include "winerror.h"

#ifndef ERROR_NO_NETWORK
#define ERROR_NO_NETWORK 1222L
#endif

#ifdef __cplusplus
extern "C" {
#endif

// The user name of the current logon (name null) in a buffer of *length characters with its
// terminator; ERROR_MORE_DATA with *length set to the size needed when the buffer is short.
DWORD WNetGetUserW(LPCWSTR name, LPWSTR userName, LPDWORD length);

#ifdef __cplusplus
}
#endif
