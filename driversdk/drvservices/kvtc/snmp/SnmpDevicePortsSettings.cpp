// The SNMP settings stores of the device-aware source.
#include "kvtc/snmp/DeviceSettingsPass.h"
#include "kvtc/snmp/HandOverSettings.h"
#include "kvtc/snmp/MFPStatus.h"
#include "kvtc/snmp/SNMPSettingsStore.h"
#include "kvtc/snmp/SnmpDevicePorts.h"
#include "kvtc/snmp/StowageBoxes.h"
#include "properties/PropertyManager.h"

namespace Qvist {

void SnmpDevicePorts::reconcileSNMPSettings(Printer& printer, PropertyManager& settings) {
    reconcileHandOverSettings(printer, settings);
}

int SnmpDevicePorts::applyUserSNMPSettings(MFPStatus& status, PropertyManager& config,
                                           PropertyManager& settings, bool write) {
    return applyStoredSNMPSettings(status, config, settings, write);
}

bool SnmpDevicePorts::saveSNMPSettings(PropertyManager& config, PropertyManager& settings, bool write) {
    return saveSNMPSettingsFromPM_v2(config, settings, write);
}

bool SnmpDevicePorts::readDeviceSettings(MFPStatus& status, PropertyManager& settings) {
    PropertyManager pass(settings);
    const DevicePassResult result = runDeviceSettingsPass(SmartPtr<MFPStatus>(&status), pass);
    // A pass cut short by the device would leave defaults in place of what it had said before.
    if (result == DevicePassResult::kStopped)
        return false;
    settings = pass;
    return result == DevicePassResult::kComplete;
}

std::vector<StowageBox> SnmpDevicePorts::stowageBoxes(MFPStatus& status) {
    return readDeviceStowageBoxes(status);
}

} // namespace Qvist
