// How a job authenticates, from what the printer says of its user authentication: the settings
// "UserAuthenticationType" (the kind of account: "LDAP", "WindowsDomain", "MFPLocal", "Off" or
// empty) and "UseUserAuthentication" ("True" when print jobs ask for it).
#pragma once
#include "core/SmartPtr.h"

namespace Qvist {

class MFPStatus;
class PropertyManager;

// Reads "ModelSelection" and "Cv3Model" from `settings` and writes the two settings. Failed
// reads are absorbed: the type is then empty and "UseUserAuthentication" stays as it was.
void getUserAuthenticationProcess(SmartPtr<MFPStatus> status, PropertyManager& settings);

} // namespace Qvist
