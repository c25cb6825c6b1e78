// Remote procedure call runtime: UUID strings.
#pragma once
#include "windef.h"

typedef GUID UUID;
typedef LONG RPC_STATUS;

#define RPC_S_OK 0
#define RPC_S_INVALID_STRING_UUID 1705

#ifdef __cplusplus
extern "C" {
#endif

// Reads "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" (hexadecimal digits of either case, no braces)
// into `uuid`. A null string gives the nil UUID. Anything else: RPC_S_INVALID_STRING_UUID.
RPC_STATUS UuidFromStringW(const WCHAR* text, UUID* uuid);

#ifdef __cplusplus
}
#endif
