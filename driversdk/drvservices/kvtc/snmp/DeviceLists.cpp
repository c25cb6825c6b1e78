#include "kvtc/snmp/DeviceLists.h"

#include "kvtc/snmp/MFPStatus.h"
#include "snmp/SnmpDefs.h"

namespace Qvist {

namespace {

// The most rows a list walk reads.
constexpr unsigned int kMaxRows = 1024;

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

} // namespace

std::vector<std::wstring> getMFPAuthLDAPServerNames(SmartPtr<MFPStatus> status) {
    std::vector<std::wstring> names;
    if (!status ||
        status->getStrings("OID_kvtcNetworkAuthLDAPServerName", names, kMaxRows) != SNMP_CLASS_SUCCESS)
        return {};
    return names;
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

} // namespace Qvist
