// Test control of the groups the process token holds: whether the user is an administrator, and
// how (the token's elevation type and its linked token). Every token also holds Everyone,
// Authenticated Users and Users.
#pragma once

namespace QvPlatform::Groups {

enum class Administrator {
    None,      // a standard user (elevation type default, no linked token)
    Effective, // an elevated administrator: the token itself holds Administrators (type full)
    Linked,    // an administrator with a limited token: Administrators only in the linked token
};

// Applies to tokens opened from now on. Starting value: None.
void setAdministrator(Administrator kind);
Administrator administrator();
void reset();

} // namespace QvPlatform::Groups
