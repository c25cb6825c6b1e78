// Settings whose values never reach a log nor a stored profile: the codes and passwords the
// driver sends to the device, clear and scrambled (kSecretSettingNames, the SNMP community and the
// print ticket's private-print password forms among them) and every setting whose name ends in
// "Password" or "PasswordEx" (the SNMP pass phrases and the private-print and box passwords in
// their stored and ticket forms). Log dumps write kSecretMask in their place.
#pragma once
#include <array>
#include <string>

namespace Qvist {

extern const char* const kSecretMask;

// The secret settings whose names do not end in "Password" or "PasswordEx".
extern const std::array<const char*, 9> kSecretSettingNames;

bool isSecretSetting(const std::string& name);

} // namespace Qvist
