// Thread impersonation of a logged-on user, and group membership of the process token.
#pragma once
#include "tokenapi.h"
#include "windef.h"

#define SECURITY_NT_AUTHORITY                                                                                \
    {                                                                                                        \
        { 0, 0, 0, 0, 0, 5 }                                                                                 \
    }
#define SECURITY_BUILTIN_DOMAIN_RID 0x00000020L
#define DOMAIN_ALIAS_RID_ADMINS 0x00000220L
#define DOMAIN_ALIAS_RID_USERS 0x00000221L

#ifdef __cplusplus
extern "C" {
#endif

// The calling thread acts as the token's user until RevertToSelf. Fails with
// ERROR_INVALID_HANDLE for a null token.
BOOL ImpersonateLoggedOnUser(HANDLE token);
// The calling thread acts as itself again; succeeds also when it was not impersonating.
BOOL RevertToSelf(void);

// A new SID of `count` (1 to 8) sub-authorities, freed with FreeSid.
BOOL AllocateAndInitializeSid(PSID_IDENTIFIER_AUTHORITY authority, BYTE count, DWORD sub0, DWORD sub1,
                              DWORD sub2, DWORD sub3, DWORD sub4, DWORD sub5, DWORD sub6, DWORD sub7,
                              PSID* sid);
PVOID FreeSid(PSID sid);
// Whether the token (null: the caller's) is a member of the group `sid`.
BOOL CheckTokenMembership(HANDLE token, PSID sid, PBOOL isMember);

#ifdef __cplusplus
}
#endif
