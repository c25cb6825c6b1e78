// The SNMP settings stores of the device-aware source.
#include "kvtc/snmp/HandOverSettings.h"
#include "kvtc/snmp/MFPStatus.h"
#include "kvtc/snmp/SNMPSettingsStore.h"
#include "kvtc/snmp/SnmpDevicePorts.h"

namespace Qvist {

void SnmpDevicePorts::reconcileSNMPSettings(Printer& printer, PropertyManager& settings) {
    reconcileHandOverSettings(printer, settings);
}

int SnmpDevicePorts::applyUserSNMPSettings(MFPStatus& status, PropertyManager& settings, bool write) {
    return applyStoredSNMPSettings(status, status.getConfig(), settings, write);
}

bool SnmpDevicePorts::saveSNMPSettings(PropertyManager& config, PropertyManager& settings, bool write) {
    return saveSNMPSettingsFromPM_v2(config, settings, write);
}

} // namespace Qvist
