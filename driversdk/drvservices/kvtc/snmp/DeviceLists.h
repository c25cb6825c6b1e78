// Lists and modes the device reports beside its single capabilities: its colour profiles and
// their default settings, the LDAP servers it checks users against, and whether red-seal printing,
// location-free jobs, eco-printing limits or a customised RGB profile are in force. Like the device queries,
// these never throw for a device failure.
#pragma once
#include "core/SmartPtr.h"

#include <string>
#include <vector>

namespace Qvist {

class MFPStatus;
class PropertyManager;

// The device's colour-profile default settings; empty when the walk fails, and cut before the
// first value that is no integer.
std::vector<int> getICCDefaultSettings(SmartPtr<MFPStatus> status);
// The profiles of one list: 0 RGB source, 1 CMYK source, 2 output, 3 customised RGB; any other
// list is empty and asks nothing.
std::vector<std::wstring> getAdvancedProfiles(SmartPtr<MFPStatus> status, int list);

// The device's LDAP server names in its order (at most the walk's 1024 rows), without names
// holding "#" or a control character or longer than 255 characters; empty when the walk fails.
std::vector<std::wstring> getMFPAuthLDAPServerNames(SmartPtr<MFPStatus> status);
// The servers as "LDAPServerNames" holds them: each name followed by "#" ("a#b#").
std::wstring ldapServerList(const std::vector<std::wstring>& servers);

// `value` selects the mode on entry and holds the answer on return: "custrgb" the profile number
// as decimal text ("0" when it cannot be read, the result then still true); "anywhere" the
// location-free setting, "lumeta" the eco-printing finishing limit and anything else the red-seal
// mode, each "True" or "False" ("False" and false when the device does not answer).
bool getMFPRedSealMode(SmartPtr<MFPStatus> status, std::string& value);

// Writes "PrivatePrintRestriction" and "HoldPrintRestriction" ("False" when the device does not
// say), the user authentication settings, and for LDAP authentication the device's servers as
// "LDAPServerNames" ("a#b#"), with "EnforceLDAPServer" "True" for a single server.
void updateRestrictionSettings(SmartPtr<MFPStatus> status, PropertyManager& settings);
// On a device with authentication by function: "UserType1" to "UserType10" and their
// "_BasePaperType" ("Plain" when the device gives none); nothing when the first name cannot be
// read.
void updateUserPaperTypes(SmartPtr<MFPStatus> status, PropertyManager& settings);

} // namespace Qvist
