#include "core/UserToken.h"

#include <windows.h>

namespace Qvist {

UserToken::~UserToken() {}

bool UserToken::impersonate() const {
    return ImpersonateLoggedOnUser(token_) != FALSE;
}

void UserToken::revert() const {
    RevertToSelf();
}

} // namespace Qvist
