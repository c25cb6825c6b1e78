// The driver's device-aware source: the one devicePorts() gives unless a test installs another.
// It reaches the device through the printer's SNMP session (MFPStatus). The port lookups and the
// device passes are filled in piece by piece; until a part is, it answers as the spooler-only
// source does.
#pragma once
#include "kvtc/snmp/DevicePorts.h"

namespace Qvist {

class SnmpDevicePorts : public SpoolerDevicePorts {
public:
    // The installer's hand-over key (HandOverSettings.h).
    void reconcileSNMPSettings(Printer& printer, PropertyManager& settings) override;
    // The settings file and user file of the status object's configuration (SNMPSettingsStore.h).
    int applyUserSNMPSettings(MFPStatus& status, PropertyManager& settings, bool write) override;
};

} // namespace Qvist
