// Settings whose values never reach a log nor a stored profile: the codes and passwords the
// driver sends to the device, clear and scrambled (kSecretSettingNames, the SNMP community among
// them) and every setting whose name ends in "Password" (the SNMP pass phrases and the
// private-print and box passwords among them). Log dumps write kSecretMask in their place.
#pragma once
#include <array>
#include <string>

namespace Qvist {

extern const char* const kSecretMask;

// The secret settings whose names do not end in "Password".
extern const std::array<const char*, 7> kSecretSettingNames;

bool isSecretSetting(const std::string& name);

} // namespace Qvist
