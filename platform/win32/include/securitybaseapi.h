// Thread impersonation of a logged-on user.
#pragma once
#include "windef.h"

#ifdef __cplusplus
extern "C" {
#endif

// The calling thread acts as the token's user until RevertToSelf. Fails with
// ERROR_INVALID_HANDLE for a null token.
BOOL ImpersonateLoggedOnUser(HANDLE token);
// The calling thread acts as itself again; succeeds also when it was not impersonating.
BOOL RevertToSelf(void);

#ifdef __cplusplus
}
#endif
