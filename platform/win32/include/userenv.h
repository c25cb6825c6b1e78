// The user's profile folder.
#pragma once
#include "windef.h"

#ifdef __cplusplus
extern "C" {
#endif

// The profile folder of the token's user, with the two-call size protocol: with no buffer, or
// one of fewer than the folder's length plus one characters, it fails with
// ERROR_INSUFFICIENT_BUFFER and sets *size to that count. Tokens come from OpenThreadToken
// (opened with TOKEN_QUERY, else ERROR_ACCESS_DENIED); a user without a profile fails with
// ERROR_FILE_NOT_FOUND.
BOOL GetUserProfileDirectoryW(HANDLE token, LPWSTR profileDir, LPDWORD size);

#ifdef __cplusplus
}
#endif
