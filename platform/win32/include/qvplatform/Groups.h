// Test control of the local groups the process token belongs to, as CheckTokenMembership answers
// for them. The token starts in the Users group only.
#pragma once

namespace QvPlatform::Groups {

// Whether the token belongs to the built-in Administrators group (S-1-5-32-544).
void setAdministrator(bool member);
// CheckTokenMembership fails with `error` (a Windows error code) until this is called with 0.
void failMembershipCheck(unsigned long error);
void reset();

} // namespace QvPlatform::Groups
