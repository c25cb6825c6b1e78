// The process token and the integrity level it carries.
#pragma once
#include "windef.h"

#ifndef QV_PSID_DEFINED
#define QV_PSID_DEFINED
typedef void* PSID;
#endif

#define TOKEN_DUPLICATE 0x0002
#define TOKEN_QUERY 0x0008
#define SID_REVISION 1

// The six bytes of a SID's identifier authority, the most significant first.
typedef struct _SID_IDENTIFIER_AUTHORITY {
    BYTE Value[6];
} SID_IDENTIFIER_AUTHORITY, *PSID_IDENTIFIER_AUTHORITY;

typedef enum _TOKEN_INFORMATION_CLASS {
    TokenUser = 1,
    TokenElevationType = 18,
    TokenLinkedToken = 19,
    TokenIntegrityLevel = 25
} TOKEN_INFORMATION_CLASS;

// How a token stands to its user's elevation: an administrator signed in with a limited token has
// a linked full token.
typedef enum _TOKEN_ELEVATION_TYPE {
    TokenElevationTypeDefault = 1,
    TokenElevationTypeFull,
    TokenElevationTypeLimited,
} TOKEN_ELEVATION_TYPE;

typedef struct _TOKEN_LINKED_TOKEN {
    HANDLE LinkedToken;
} TOKEN_LINKED_TOKEN;

typedef enum _SECURITY_IMPERSONATION_LEVEL {
    SecurityAnonymous,
    SecurityIdentification,
    SecurityImpersonation,
    SecurityDelegation,
} SECURITY_IMPERSONATION_LEVEL;

// The well-known SIDs this system asks for, with their Windows numbers.
typedef enum _WELL_KNOWN_SID_TYPE {
    WinWorldSid = 1,
    WinCreatorOwnerSid = 3,
    WinAuthenticatedUserSid = 17,
    WinLocalSystemSid = 22,
    WinBuiltinAdministratorsSid = 26,
    WinBuiltinUsersSid = 27,
} WELL_KNOWN_SID_TYPE;

#define SECURITY_MAX_SID_SIZE 68
#define SECURITY_NT_AUTHORITY                                                                                \
    {                                                                                                        \
        { 0, 0, 0, 0, 0, 5 }                                                                                 \
    }
#define SECURITY_BUILTIN_DOMAIN_RID 0x00000020L
#define DOMAIN_ALIAS_RID_ADMINS 0x00000220L

typedef struct _SID_AND_ATTRIBUTES {
    PSID Sid;
    DWORD Attributes;
} SID_AND_ATTRIBUTES;

typedef struct _TOKEN_MANDATORY_LABEL {
    SID_AND_ATTRIBUTES Label;
} TOKEN_MANDATORY_LABEL, *PTOKEN_MANDATORY_LABEL;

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
// A new token of the same user and groups at `level`: an impersonation token, which
// CheckTokenMembership accepts.
BOOL DuplicateToken(HANDLE token, SECURITY_IMPERSONATION_LEVEL level, PHANDLE duplicate);
// Whether the token's enabled groups hold `sid`. A null token is the calling thread's effective
// one; a primary token fails with ERROR_NO_IMPERSONATION_TOKEN, as on Windows.
BOOL CheckTokenMembership(HANDLE token, PSID sid, PBOOL isMember);
BOOL CreateWellKnownSid(WELL_KNOWN_SID_TYPE type, PSID domain, PSID sid, DWORD* size);
BOOL IsWellKnownSid(PSID sid, WELL_KNOWN_SID_TYPE type);
BOOL AllocateAndInitializeSid(PSID_IDENTIFIER_AUTHORITY authority, BYTE count, DWORD sub0, DWORD sub1,
                              DWORD sub2, DWORD sub3, DWORD sub4, DWORD sub5, DWORD sub6, DWORD sub7,
                              PSID* sid);
PVOID FreeSid(PSID sid);
BOOL EqualSid(PSID a, PSID b);
DWORD GetLengthSid(PSID sid);
PSID_IDENTIFIER_AUTHORITY GetSidIdentifierAuthority(PSID sid);
unsigned char* GetSidSubAuthorityCount(PSID sid);
PDWORD GetSidSubAuthority(PSID sid, DWORD subAuthority);

#ifdef __cplusplus
}
#endif
