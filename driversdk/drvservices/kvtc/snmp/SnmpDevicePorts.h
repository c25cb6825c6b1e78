// The driver's device-aware source: the one devicePorts() gives unless a test installs another.
// It reaches the device through the printer's SNMP session (MFPStatus). The port lookups and the
// device passes are filled in piece by piece; until a part is, it answers as the spooler-only
// source does.
#pragma once
#include "kvtc/snmp/DevicePorts.h"

namespace Qvist {

class SnmpDevicePorts : public SpoolerDevicePorts {};

} // namespace Qvist
