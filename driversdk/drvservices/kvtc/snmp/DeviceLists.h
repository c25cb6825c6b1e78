// Lists and modes the device reports beside its single capabilities: the LDAP servers it checks
// users against, and whether red-seal printing, location-free jobs, eco-printing limits or a
// customised RGB profile are in force. Like the device queries, these never throw for a device
// failure.
#pragma once
#include "core/SmartPtr.h"

#include <string>
#include <vector>

namespace Qvist {

class MFPStatus;

// The device's LDAP server names in its order; empty when the walk fails.
std::vector<std::wstring> getMFPAuthLDAPServerNames(SmartPtr<MFPStatus> status);

// `value` selects the mode on entry and holds the answer on return: "custrgb" the profile number
// as decimal text ("0" when it cannot be read, the result then still true); "anywhere" the
// location-free setting, "lumeta" the eco-printing finishing limit and anything else the red-seal
// mode, each "True" or "False" ("False" and false when the device does not answer).
bool getMFPRedSealMode(SmartPtr<MFPStatus> status, std::string& value);

} // namespace Qvist
