// The process token and the integrity level it carries.
#pragma once
#include "windef.h"

#ifndef QV_PSID_DEFINED
#define QV_PSID_DEFINED
typedef void* PSID;
#endif

#define TOKEN_QUERY 0x0008
#define SID_REVISION 1

// The six bytes of a SID's identifier authority, the most significant first.
typedef struct _SID_IDENTIFIER_AUTHORITY {
    BYTE Value[6];
} SID_IDENTIFIER_AUTHORITY, *PSID_IDENTIFIER_AUTHORITY;

typedef enum _TOKEN_INFORMATION_CLASS { TokenUser = 1, TokenIntegrityLevel = 25 } TOKEN_INFORMATION_CLASS;

typedef struct _SID_AND_ATTRIBUTES {
    PSID Sid;
    DWORD Attributes;
} SID_AND_ATTRIBUTES;

typedef struct _TOKEN_MANDATORY_LABEL {
    SID_AND_ATTRIBUTES Label;
} TOKEN_MANDATORY_LABEL, *PTOKEN_MANDATORY_LABEL;

#define SECURITY_NT_AUTHORITY {{0, 0, 0, 0, 0, 5}}
#define SECURITY_BUILTIN_DOMAIN_RID 0x00000020L
#define DOMAIN_ALIAS_RID_ADMINS 0x00000220L

#define SECURITY_MANDATORY_UNTRUSTED_RID 0x00000000L
#define SECURITY_MANDATORY_LOW_RID 0x00001000L
#define SECURITY_MANDATORY_MEDIUM_RID 0x00002000L
#define SECURITY_MANDATORY_HIGH_RID 0x00003000L

#ifdef __cplusplus
extern "C" {
#endif

BOOL OpenProcessToken(HANDLE process, DWORD desiredAccess, PHANDLE token);
// TokenIntegrityLevel gives a TOKEN_MANDATORY_LABEL whose SID (S-1-16-level) follows it in the
// buffer; a buffer too small fails with ERROR_INSUFFICIENT_BUFFER and the size needed.
BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS informationClass, LPVOID information,
                         DWORD length, PDWORD returnLength);
BOOL IsValidSid(PSID sid);
PSID_IDENTIFIER_AUTHORITY GetSidIdentifierAuthority(PSID sid);
unsigned char* GetSidSubAuthorityCount(PSID sid);
PDWORD GetSidSubAuthority(PSID sid, DWORD subAuthority);
// A SID of `count` (at most 8) sub-authorities, freed with FreeSid.
BOOL AllocateAndInitializeSid(PSID_IDENTIFIER_AUTHORITY authority, BYTE count, DWORD s0, DWORD s1, DWORD s2,
                              DWORD s3, DWORD s4, DWORD s5, DWORD s6, DWORD s7, PSID* sid);
PVOID FreeSid(PSID sid);
// Whether the user of the token (null: the calling thread's) is in the group of the SID.
BOOL CheckTokenMembership(HANDLE token, PSID sid, PBOOL isMember);

#ifdef __cplusplus
}
#endif
