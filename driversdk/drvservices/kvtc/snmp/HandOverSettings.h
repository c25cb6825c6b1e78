// The SNMP settings the installer hands over for the printers of a machine: the values of its
// hand-over key under HKEY_LOCAL_MACHINE, carried once into a printer's data and device
// settings, after which the key is deleted.
#pragma once
#include "core/Printer.h"

namespace Qvist {

class PropertyManager;

// Once per printer (the printer-data value "SNMPCommunityName" marks a printer done, and is
// written last): the hand-over key of the printer's edition (the settings' "Product" "PEL" reads
// the partner key only) or, without one, the defaults go into the printer's data and the
// settings; then the key is deleted. A refused printer-data write reaches the caller (as a
// RegistryError) before the marker is written, so the next call tries again.
void reconcileHandOverSettings(Printer& printer, PropertyManager& settings);

} // namespace Qvist
