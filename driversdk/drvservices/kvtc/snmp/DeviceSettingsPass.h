// The driver layer's own device pass: every installable option and device setting of one
// printer read over SNMP and assigned, one property per option, into its settings. The device
// settings tab has its own retrieval; this pass runs when a host first sets up a printer's
// device settings.
#pragma once
#include "core/SmartPtr.h"

#include <string>

namespace Qvist {

class MFPStatus;
class PropertyManager;

enum class DevicePassResult {
    // No session or a device that does not answer: only the coin-controller rule applied.
    kNoDevice,
    // The customisation keeps automatic configuration off: only the coin controller changed.
    kAutoConfigOff,
    // Every option was asked and the device answered to the end.
    kComplete,
    // The device stopped answering during the pass; what was written is incomplete.
    kStopped,
};

// Runs the pass on `settings`.
DevicePassResult runDeviceSettingsPass(SmartPtr<MFPStatus> status, PropertyManager& settings);

// The red-seal mode into "RedSealModeSupport" when the device answers.
void getRedSealMode(SmartPtr<MFPStatus> status, PropertyManager& settings);
// The device's region into "MFPRegion"; "invalid" when it does not answer.
void updateRegionCode(SmartPtr<MFPStatus> status, PropertyManager& settings);

} // namespace Qvist
