#include "properties/SecretSettings.h"

namespace Qvist {

const char* const kSecretMask = "********";

bool isSecretSetting(const std::string& name) {
    static const std::string password = "Password";
    if (name == "SNMPCommunityName")
        return true;
    return name.size() >= password.size() &&
           name.compare(name.size() - password.size(), password.size(), password) == 0;
}

} // namespace Qvist
