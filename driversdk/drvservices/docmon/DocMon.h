// Tells a document-monitor program, when one runs for the user, which printer and device address
// a submitted document went to: the values "Address" and "Printer" under the submission's key,
// then the monitor's event.
#pragma once
#include "core/Printer.h"

#include <string>

namespace Qvist {

// The device address of the printer's port, or the override for a shared-printer path when the
// override is not empty; empty when the printer's details cannot be read.
std::wstring getPortAddressV2(wchar_t* portName, std::string hostOverride, Printer printer);
std::wstring getPortAddress(wchar_t* portName);

void doDocMonV2(Printer printer, std::string submission, std::string hostOverride);
void doDocMon(Printer printer, std::string submission);

} // namespace Qvist
