#include "kvtc/snmp/DeviceLists.h"

#include "kvtc/snmp/DeviceQueries.h"
#include "kvtc/snmp/MFPStatus.h"
#include "kvtc/snmp/UserAuthenticationProcess.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"
#include "snmp/SnmpDefs.h"

#include <algorithm>
#include <iterator>

namespace Qvist {

namespace {

// The most rows a list walk reads.
constexpr unsigned int kMaxRows = 1024;
// The longest LDAP server name taken.
constexpr size_t kMaxServerName = 255;

struct ModeObject {
    const char* selector;
    const char* object;
    int onCode;
};

const ModeObject kModes[] = {
    {"anywhere", "OID_kvtcGeneralDpSeverLessLocationFreeSetting", 3},
    {"lumeta", "OID_kvtcGeneralDpEcoPrintingFinishingLimitation", 4},
};
const ModeObject kRedSeal = {"", "OID_kvtcGeneralDpRedSealModePrt", 3};

const char* const kProfileLists[] = {
    "OID_kvtcICCProfileAdvancedRGBSourceProfileList",
    "OID_kvtcICCProfileAdvancedCMYKSourceProfileList",
    "OID_kvtcICCProfileAdvancedOutputProfileList",
    "OID_kvtcCustomizedRGBProfileListItems",
};

constexpr int kUserPaperTypes = 10;

// The texts of a walked column; empty when the walk fails.
std::vector<std::wstring> walkTexts(const SmartPtr<MFPStatus>& status, const char* object) {
    std::vector<std::wstring> texts;
    if (!status || status->getStrings(object, texts, kMaxRows) != SNMP_CLASS_SUCCESS)
        return {};
    return texts;
}

} // namespace

std::vector<int> getICCDefaultSettings(SmartPtr<MFPStatus> status) {
    std::vector<int> values;
    if (status)
        status->getIntegers("OID_kvtcICCProfileAdvancedDefaultSettings", values, kMaxRows);
    return values;
}

std::vector<std::wstring> getAdvancedProfiles(SmartPtr<MFPStatus> status, int list) {
    if (list < 0 || list >= static_cast<int>(std::size(kProfileLists)))
        return {};
    return walkTexts(status, kProfileLists[list]);
}

std::vector<std::wstring> getMFPAuthLDAPServerNames(SmartPtr<MFPStatus> status) {
    std::vector<std::wstring> names = walkTexts(status, "OID_kvtcNetworkAuthLDAPServerName");
    // A name the list cannot hold ("#" separates it), with a control character, or longer than
    // a host name is no server of the list.
    std::erase_if(names, [](const std::wstring& name) {
        return name.size() > kMaxServerName || std::any_of(name.begin(), name.end(), [](wchar_t c) {
                   return c == L'#' || c < 0x20 || c == 0x7F;
               });
    });
    return names;
}

std::wstring ldapServerList(const std::vector<std::wstring>& servers) {
    std::wstring list;
    for (const std::wstring& server : servers)
        list += server + L"#";
    return list;
}

bool getMFPRedSealMode(SmartPtr<MFPStatus> status, std::string& value) {
    if (value == "custrgb") {
        int profile = 0;
        if (!status ||
            status->getInteger("OID_kvtcCustomizedRGBDefaultProfileSetting", profile) != SNMP_CLASS_SUCCESS)
            profile = 0;
        value = std::to_string(profile);
        return true;
    }
    const ModeObject* mode = &kRedSeal;
    for (const ModeObject& candidate : kModes)
        if (value == candidate.selector)
            mode = &candidate;
    value = "False";
    int code = 0;
    if (!status || status->getInteger(mode->object, code) != SNMP_CLASS_SUCCESS)
        return false;
    value = code == mode->onCode ? "True" : "False";
    return true;
}

void updateRestrictionSettings(SmartPtr<MFPStatus> status, PropertyManager& settings) {
    std::string privatePrint;
    std::string holdPrint;
    getMFPPrintRestriction(status, privatePrint, holdPrint);
    settings["PrivatePrintRestriction"] = privatePrint;
    settings["HoldPrintRestriction"] = holdPrint;

    getUserAuthenticationProcess(status, settings);
    const PropertyManager& read = settings;
    if (!settingIs(read["UserAuthenticationType"], "LDAP"))
        return;
    const std::vector<std::wstring> servers = getMFPAuthLDAPServerNames(status);
    if (servers.empty())
        return;
    settings["LDAPServerNames"] = ldapServerList(servers);
    if (servers.size() == 1)
        settings["EnforceLDAPServer"] = "True";
}

void updateUserPaperTypes(SmartPtr<MFPStatus> status, PropertyManager& settings) {
    if (!status || !status->isFunctionAuthModel())
        return;
    for (int i = 1; i <= kUserPaperTypes; ++i) {
        const std::string type = "UserType" + std::to_string(i);
        std::string name;
        if (!getMFPUserPaperTypeName(status, type, name)) {
            if (i == 1)
                return;
            name.clear();
        }
        if (name == "no such name")
            name.clear();
        settings[type] = name;
        std::string base;
        if (!getMFPUserPaperBaseType(status, type, base) || base.empty())
            base = "Plain";
        settings[type + "_BasePaperType"] = base;
    }
}

} // namespace Qvist
