// A printer's SNMP settings: its community in the printer data, the settings handed over by the
// installer, the device's answers read into the device settings, and a status object's SNMP
// parameters. The device work goes through the installed device source (DevicePorts).
#pragma once
#include "core/Printer.h"
#include "core/SmartPtr.h"
#include "kvtc/snmp/MFPStatus.h"

#include <string>

namespace Qvist {

class PropertyManager;

// The community used for a printer that has none of its own: the customary SNMPv1/v2c write
// community unless the process sets another.
std::wstring defaultWriteCommunity();
void setDefaultWriteCommunity(const std::wstring& community);
// Beside it, the community reads use when their caller gives none (an IPX discovery without
// one): the customary SNMPv1/v2c read community unless the process sets another. Both are the
// SNMP layer's process settings (snmp/SnmpDefaults.h).
std::wstring defaultReadCommunity();
void setDefaultReadCommunity(const std::wstring& community);

// The printer-data value "SNMPCommunityName" (an empty value stays empty); the default write
// community when the printer has no handle or the value cannot be read (logged).
std::wstring getCommunityName(Printer printer);
// The same for the printer "orvelle.printer.name" names; empty when that name is empty.
std::wstring getCommunityName(PropertyManager& config);
// Stores the community for the printer "orvelle.printer.name" names; false (logged when the
// spooler refuses) when it was not stored.
bool setCommunityName(PropertyManager& config, std::wstring community);

// Moves the installer's hand-over SNMP values into the printer's data and the settings, once per
// printer (HandOverSettings.h). `text` is reserved.
void updateSNMPCommunityName(wchar_t* text, Printer printer, PropertyManager& settings);
// When the device answers: its options, drawers and "ModelNumber" into the settings,
// "SNMPRetrievalFailed" "False" and "DrawersInitFlag" "True". Without a status object, with SNMP
// off or without an answer to the end, the options are left alone (the coin controller may be
// switched off by the customisation's rule).
void updateDeviceSettingsRetrieval(SmartPtr<MFPStatus> status, PropertyManager& devSettings);
// The status object's community (the configured printer's, else the configuration's
// "SNMPCommunityName") and the per-user protocol settings (SNMPSettingsStore.h); with `write`
// the values used are mirrored into the settings. 0 when set up, -1 otherwise.
int InitialiseMFPStatusSNMPParameters(SmartPtr<MFPStatus> status, PropertyManager& config,
                                      PropertyManager& devSettings, bool write);

} // namespace Qvist
