// From a printer's port to its device: whether it is a network port, and the device address
// behind it, through the installed device source (DevicePorts).
#pragma once
#include "core/Printer.h"
#include "core/SmartPtr.h"
#include "kvtc/snmp/AddressText.h"
#include "kvtc/snmp/MFPStatus.h"

#include <windows.h>

#include <cstddef>
#include <string>

namespace Qvist {

class PropertyManager;

// Results of the address lookup.
constexpr DWORD kNoAddress = 0;
constexpr DWORD kAddressFound = 1;
constexpr DWORD kAddressUnknown = 10;

// Whether the printer (or the one "orvelle.printer.name" names) is on a connected network port;
// false when the spooler has no record of it.
bool IsNetworkPortDriver(Printer printer);
bool IsNetworkPortDriver(PropertyManager& config);

// The device address of the printer's network port, cut at an IPv6 zone index: kAddressFound
// with the address, kNoAddress for a printer without a record or on a local port (whose kind is
// then recorded in the status object), kAddressUnknown when the port's address cannot be told.
// An IPv6 address sets `isIPv6` and the port type "IPV6". The status object may be null.
DWORD findDeviceAddress(const std::wstring& printerName, std::wstring& address, bool& isIPv6, bool& isIPX,
                        bool lookup, MFPStatus* status);
// The same into a buffer of kAddressBufferLength wide characters (the text is cut to fit).
// `index` is reserved.
DWORD GetIPAddress(wchar_t* printerName, long index, wchar_t* out, bool& isIPv6, bool& isIPX, bool lookup,
                   SmartPtr<MFPStatus> status);

} // namespace Qvist
