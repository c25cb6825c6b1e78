// From a printer's port to its device: whether it is a network port, the kind of port, and the
// device address behind it, looked up where that kind of port keeps it (the Standard TCP/IP port
// monitor's registry data, the port monitors' data exchange, the WSD device enumeration, the
// iPrint printer data, a location URL), with names resolved to numeric addresses. The kind found
// is recorded as the port type of the status object. Address buffers are those of callers: 260
// wide characters, of which at most 259 are written and a terminator.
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

// Results of GetIPAddress.
constexpr DWORD kNoAddress = 0;
constexpr DWORD kAddressFound = 1;
constexpr DWORD kAddressUnknown = 10;

// Whether the printer (or the one "orvelle.printer.name" names) is on a connected network port;
// false when the spooler has no record of it.
bool IsNetworkPortDriver(Printer printer);
bool IsNetworkPortDriver(PropertyManager& config);

// The device address of the printer's network port, cut at an IPv6 zone index: kAddressFound
// with the address, kNoAddress for a printer without a record or on a local port (whose kind is
// then recorded in the status object) or without an address, kAddressUnknown when no address
// can be told (or `lookup` is false). An address that resolves to IPv6 sets `isIPv6` and the
// port type "IPV6"; an IPX address text sets `isIPX` and "IPX". The status object may be null.
DWORD findDeviceAddress(const std::wstring& printerName, std::wstring& address, bool& isIPv6, bool& isIPX,
                        bool lookup, MFPStatus* status);
// The same into a caller's buffer. `index` is reserved.
DWORD GetIPAddress(wchar_t* printerName, long index, wchar_t* out, bool& isIPv6, bool& isIPX, bool lookup,
                   SmartPtr<MFPStatus> status);
// GetIPAddress for the printer "orvelle.printer.name" names: true when it found an address;
// `code` gets its result.
bool getCurrentPrinterIPAddress(PropertyManager& config, SmartPtr<MFPStatus> status, wchar_t* out,
                                bool resolve, DWORD& code);

// The address behind a spooler record: 0 found (or no lookup needed), 10 none (or `resolve`
// false), 50 not a confirmed device address; the port type recorded in the status object (which
// may be empty). An IPv6 literal name becomes the address it encodes. `reserved` is not used.
DWORD GetMFPAddress(PRINTER_INFO_2W* info, wchar_t* out, int reserved, Printer printer, bool resolve,
                    SmartPtr<MFPStatus> status);
// The kinds of a local printer's port and of a printer connection's (see PortLookups.h), names
// resolved; the second replaces a name that resolves by its address in the caller's buffer.
unsigned DetermineLocalPortType(const wchar_t* port);
unsigned DetermineNetworkPortType(wchar_t* port);
// A local Standard TCP/IP port's address: 0, 10 no port key, 50 a host name that does not
// resolve. `reserved` is not used.
DWORD GetTCPportAddress(const wchar_t* port, wchar_t* out, int reserved);
// The port key's "IPAddress" (0), else its "HostName" (5); 10 without the key.
DWORD GetAddressFromTCP_IPPortName(const wchar_t* port, wchar_t* out);
// A WSD port's device address through its location URL: 0, or 10.
DWORD GetWSDportAddressFromPort(wchar_t* out, const wchar_t* port);
// The numeric address of a location URL's host (empty when it does not resolve); always 0.
DWORD GetIPPportAddress(const wchar_t* url, wchar_t* out);
// The address of the printer data "NovellSNMPAddressAndPort" (the text before its ":"): 1, or 0.
DWORD GetIPRintIPAddress(wchar_t* out, Printer printer);
bool IsNetWorkPortConnected(PRINTER_INFO_2W* info);
// The spooler's level-2 record of the printer in one block (QvistFree frees it), or null.
PRINTER_INFO_2W* GetPrinterInfoStructure(Printer printer);

// The enterprise prefix of the maker's device identities (sysObjectID) that the maker check of
// a Samba server looks for: the driver's object-name map's enterprise unless set.
std::string deviceMakerPrefix();
void setDeviceMakerPrefix(const std::string& prefix);

} // namespace Qvist
