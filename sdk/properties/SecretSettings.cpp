/*
 * Decides from the name alone, case included, whether a setting is secret: it is either listed
 * here or has one of two endings.
 */
#include "properties/SecretSettings.h"

namespace Qvist {

const char* const kSecretMask = "********";

const std::array<const char*, 9> kSecretSettingNames = {
    "SNMPCommunityName", "UserAuthenticationPwd",  "DepartmentCode",   "DepartmentCodeEx",  "ProjectCode",
    "ProjectCodeEx",     "solutions.fax.deptcode", "PrivatePrintPswd", "PrivatePrintPswdEx"};

namespace {

bool endsWith(const std::string& name, const std::string& end) {
    // The length test must come first, or the subtraction would wrap for a short name.
    return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

} // namespace

bool isSecretSetting(const std::string& name) {
    for (const char* secret : kSecretSettingNames)
        if (name == secret)
            return true;
    return endsWith(name, "Password") || endsWith(name, "PasswordEx");
}

} // namespace Qvist
