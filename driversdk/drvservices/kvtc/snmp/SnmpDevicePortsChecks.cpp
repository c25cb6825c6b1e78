// The print-time checks of the device-aware source: the status object asks the device over SNMP
// (and accepts unasked a device that cannot be asked).
#include "kvtc/snmp/MFPStatus.h"
#include "kvtc/snmp/SnmpDevicePorts.h"
#include "kvtc/snmp/UserAuthenticationProcess.h"

namespace Qvist {

bool SnmpDevicePorts::checkDepartmentCode(MFPStatus& status, const std::string& code) {
    return status.checkDepartmentCode(code);
}

bool SnmpDevicePorts::checkProjectCode(MFPStatus& status, const std::string& code) {
    return status.checkProjectCode(code);
}

bool SnmpDevicePorts::passwordEncryptOption(MFPStatus& status) {
    return status.getPasswordEncryptOption();
}

int SnmpDevicePorts::departmentCodeEnforcement(MFPStatus& status) {
    return status.getDepartmentCodeEnforcement();
}

bool SnmpDevicePorts::projectManagementEnabled(MFPStatus& status) {
    return status.isProjectManagementEnabled();
}

int SnmpDevicePorts::blackFreeFeatures(MFPStatus& status) {
    return status.getBlackFreeFeatures();
}

void SnmpDevicePorts::userAuthentication(SmartPtr<MFPStatus> status, PropertyManager& settings) {
    if (status)
        getUserAuthenticationProcess(status, settings);
}

} // namespace Qvist
