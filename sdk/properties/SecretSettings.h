// Settings whose values never reach a log: the SNMP community and every setting whose name
// ends in "Password" (the SNMP pass phrases and the private-print password among them). Log dumps write
// kSecretMask in their place.
#pragma once
#include <string>

namespace Qvist {

extern const char* const kSecretMask;

bool isSecretSetting(const std::string& name);

} // namespace Qvist
