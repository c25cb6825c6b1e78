#include "properties/SecretSettings.h"

namespace Qvist {

const char* const kSecretMask = "********";

const std::array<const char*, 7> kSecretSettingNames = {
    "SNMPCommunityName", "UserAuthenticationPwd", "DepartmentCode",        "DepartmentCodeEx",
    "ProjectCode",       "ProjectCodeEx",         "solutions.fax.deptcode"};

bool isSecretSetting(const std::string& name) {
    static const std::string password = "Password";
    for (const char* secret : kSecretSettingNames)
        if (name == secret)
            return true;
    return name.size() >= password.size() &&
           name.compare(name.size() - password.size(), password.size(), password) == 0;
}

} // namespace Qvist
