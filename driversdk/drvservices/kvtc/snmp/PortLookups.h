// The steps behind the port-to-address functions (private to kvtc/snmp): the two classifiers,
// the port monitors' registry and data exchange, and the lookups per kind of port. Texts are
// wide strings; result codes are those of PortAddress.h.
#pragma once
#include "core/Printer.h"
#include "kvtc/snmp/DevicePorts.h"

#include <windows.h>

#include <optional>
#include <string>

namespace Qvist {

class MFPStatus;

// The lookups' result codes.
constexpr DWORD kLookupFound = 0;      // ERROR_SUCCESS
constexpr DWORD kLookupNoAddress = 10; // ERROR_BAD_ENVIRONMENT
constexpr DWORD kLookupNotDevice = 50; // ERROR_NOT_SUPPORTED
constexpr DWORD kLookupHostName = 5;   // a host name was read, not an address

// Kinds of local ports (ClassifyLocalPort).
enum LocalPortKind : unsigned {
    kLocalUnc = 0,
    kLocalIpPrefix = 1,
    kLocalHttp = 2,
    kLocalAddress = 3,
    kLocalLpr = 8,
    kLocalStandardTcpIp = 9,
    kLocalIpp = 10,
    kLocalHttps = 11,
    kLocalWsd = 12,
    kLocalOther = 254,
};
// Kinds of the ports of printer connections (ClassifyNetworkPort).
enum NetworkPortKind : unsigned {
    kNetworkUnc = 4,
    kNetworkTcpIp = 5,
    kNetworkSamba = 6,
    kNetworkLpr = 8,
    kNetworkStandardTcpIp = 9,
    kNetworkIpp = 10,
    kNetworkWsd = 13,
    kNetworkResolved = 14,
};

// The port's kind by its name; with `resolve` a reachable host name counts as an address.
unsigned ClassifyLocalPort(const std::wstring& port, bool resolve);
// The same for a printer connection's port; a name that resolves (with `resolve`) is replaced
// by its numeric address.
unsigned ClassifyNetworkPort(std::wstring& port, bool resolve);
// "CLIENT:" (in any case) with a ":" after it: a client port of a host and a port number.
bool isClientPortWithNumber(const std::wstring& port);
// Whether a port is a network port, when its name alone tells: a parallel, serial or wireless
// port only when redirected (no closing colon); never a file, USB, null or numbered client port
// or an empty name.
std::optional<bool> networkPortByName(const std::wstring& port);
// Whether the port is a network port: the rules of IsNetWorkPortConnected on the details.
bool isNetworkPort(const PortDetails& details);
// Records the kind of a port that is not a network port in the status object.
void SetLocalPortType(const PortDetails& details, MFPStatus& status);

// The address of a local printer's port, or of a printer connection's; `portType` gets the port
// type of the kind found.
DWORD GetLocalPrinterAddress(const std::wstring& port, Printer& printer, bool resolve, std::wstring& address,
                             std::string& portType);
DWORD GetNetworkPrinterAddress(const std::wstring& server, std::wstring port, Printer& printer, bool resolve,
                               MFPStatus* status, std::wstring& address, std::string& portType);

// The host address the server's port monitor reports for the port, or nothing.
std::optional<std::wstring> GetServerPortHostAddress(const std::wstring& port, Printer& printer);
DWORD addressFromTcpIpPortName(const std::wstring& port, std::wstring& address);
DWORD tcpPortAddress(const std::wstring& port, std::wstring& address);
DWORD GetNetworkTCPportAddress(std::wstring port, std::wstring& address);
bool GetUNCserverAddress(const std::wstring& port, std::wstring& address);
DWORD GetLocalUNCportAddress(const std::wstring& port, std::wstring& address);
void GetLPRportAddress(const std::wstring& port, std::wstring& address);
void ippPortAddress(const std::wstring& url, std::wstring& address);
DWORD wsdPortAddress(const std::wstring& port, std::wstring& address);
bool iprintAddress(Printer& printer, std::wstring& address);
DWORD GetSambaServerAddress(const std::wstring& server, MFPStatus* status, std::wstring& address);
// 3 the server is one of the maker's devices, 4 it is not (or its name does not resolve), -5
// the device did not answer in time.
int CheckDeviceMaker(const std::wstring& name, MFPStatus* status);

// Registry data: a printer connection's port address ("IP_Address"), and the location URL of the
// WSD device whose enumeration key names the device id.
bool connectionPortAddress(const std::wstring& port, std::wstring& address);
std::optional<std::wstring> wsdLocation(const std::wstring& deviceId);

bool IsLocalMonitorPort(const std::wstring& server, const std::wstring& port);
bool IsStandardTCPIPport(const std::wstring& port);
std::optional<std::wstring> GetClusterPortsKey();

} // namespace Qvist
