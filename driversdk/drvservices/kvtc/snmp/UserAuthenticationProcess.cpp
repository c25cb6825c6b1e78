#include "kvtc/snmp/UserAuthenticationProcess.h"

#include "kvtc/snmp/DeviceQueries.h"
#include "kvtc/snmp/MFPStatus.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"
#include "services/logger/Trace.h"

namespace Qvist {
namespace {

// The devices that report their authentication as the universal models do.
bool countsAsUniversal(MFPStatus& status, const PropertyManager& settings) {
    return settingIs(settings["Cv3Model"], "True") || status.isUniversalModel() || status.isUniVQModel() ||
           status.isUniTolvModel() || (status.isIstrelModel() && !status.isExIstrelModel()) ||
           (status.isKelvarnModel() && !status.isExKelvarnModel());
}

// Whether print jobs ask for authentication, when the device says.
void readPrintJobPassword(const SmartPtr<MFPStatus>& status, PropertyManager& settings) {
    std::string answer;
    if (getPrintJobPasswordAuthentication(status, answer))
        settings["UseUserAuthentication"] = answer;
}

} // namespace

void getUserAuthenticationProcess(SmartPtr<MFPStatus> status, PropertyManager& settings) {
    const Services::PerformanceScope trace(Services::Logger::getInstance(), "getUserAuthenticationProcess");
    std::string enabled = "False";
    getMFPUserAuthentication(status, enabled);
    const PropertyManager& read = settings;
    std::string selection = settingText(read["ModelSelection"]);
    if (countsAsUniversal(*status, read))
        selection = "Universal";

    std::string type;
    getMFPUserAuthenticationType(status, type, selection, enabled);
    settings["UserAuthenticationType"] = type;
    if (type == "Off" || selection == "Universal")
        return;

    if (status->isFunctionAuthModel()) {
        std::string function = "function";
        if (getPrintManagementAuthentication(status, function) && function == "False") {
            readPrintJobPassword(status, settings);
            return;
        }
    }
    std::string management = "True";
    if (getPrintManagementAuthentication(status, management) && management == "False") {
        settings["UserAuthenticationType"] = "Off";
        settings["UseUserAuthentication"] = "False";
        return;
    }
    readPrintJobPassword(status, settings);
}

} // namespace Qvist
