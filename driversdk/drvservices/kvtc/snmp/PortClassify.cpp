// Telling ports apart by their names and port monitors: network ports, the kinds of local ports
// and of printer connections' ports, and the kind a local port records.
#include "core/SpoolSSWrapper.h"
#include "kvtc/snmp/AddressText.h"
#include "kvtc/snmp/MFPStatus.h"
#include "kvtc/snmp/NameResolution.h"
#include "kvtc/snmp/PortLookups.h"

#include <cwctype>
#include <vector>

namespace Qvist {
namespace {

bool contains(const std::wstring& text, const wchar_t* part) {
    return text.find(part) != std::wstring::npos;
}

bool equalsIgnoringCase(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    return true;
}

bool isAddressLike(const std::wstring& port) {
    return IsIpAddress(port) || IsIPV6Address(port) || IsHostNameText(port);
}

} // namespace

bool isClientPortWithNumber(const std::wstring& port) {
    return port.size() >= 7 && equalsIgnoringCase(port.substr(0, 7), L"CLIENT:") &&
           port.find(L':', 7) != std::wstring::npos;
}

unsigned ClassifyLocalPort(const std::wstring& port, bool resolve) {
    if (contains(port, L"http://"))
        return kLocalHttp;
    if (contains(port, L"https://"))
        return kLocalHttps;
    if (contains(port, L"ipp://") || contains(port, L"/ipps/"))
        return kLocalIpp;
    if (contains(port, L"IP_"))
        return kLocalIpPrefix;
    if (contains(port, L"WSD-"))
        return kLocalWsd;
    if (IsStandardTCPIPport(port))
        return kLocalStandardTcpIp;
    if (contains(port, L"\\\\"))
        return kLocalUnc;
    if (contains(port, L":"))
        return kLocalLpr;
    wchar_t scratch[kAddressBufferLength] = {};
    if (IsIpAddress(port) || (resolve && IsReachableName(port, scratch)))
        return kLocalAddress;
    return kLocalOther;
}

unsigned ClassifyNetworkPort(std::wstring& port, bool resolve) {
    if (contains(port, L"WSD-"))
        return kNetworkWsd;
    if (contains(port, L"ipp://") || contains(port, L"/ipps/"))
        return kNetworkIpp;
    if (contains(port, L"IP_") || IsDottedPortName(port))
        return kNetworkTcpIp;
    if (IsStandardTCPIPport(port))
        return kNetworkStandardTcpIp;
    if (contains(port, L"\\\\"))
        return kNetworkUnc;
    if (std::wstring numeric; resolve && GetControllerIpByName(port, numeric)) {
        port = numeric;
        return kNetworkResolved;
    }
    if (contains(port, L":"))
        return kNetworkLpr;
    return kNetworkSamba;
}

std::optional<bool> networkPortByName(const std::wstring& port) {
    if (port.empty())
        return false;
    // A parallel, serial or wireless port name without the closing colon is a redirected one.
    if (port.starts_with(L"LPT") || port.starts_with(L"COM") || port.starts_with(L"TBP") ||
        port.starts_with(L"BTH"))
        return port.back() != L':';
    if (port.starts_with(L"FILE:") || port.starts_with(L"USB"))
        return false;
    if (equalsIgnoringCase(port, L"nul:") || equalsIgnoringCase(port, L"NulPort") ||
        equalsIgnoringCase(port, L"nul"))
        return false;
    if (isClientPortWithNumber(port))
        return false;
    return std::nullopt;
}

bool isNetworkPort(const PortDetails& details) {
    const std::wstring& port = details.portName;
    if (std::optional<bool> byName = networkPortByName(port))
        return *byName;
    if (contains(port, L"\\\\"))
        return true;
    if (!isAddressLike(port))
        return true;
    // An address or host name: a network port unless the "Local Monitor" serves it.
    return !IsLocalMonitorPort(details.serverName, port);
}

void SetLocalPortType(const PortDetails& details, MFPStatus& status) {
    const std::wstring& port = details.portName;
    const bool colon = !port.empty() && port.back() == L':';
    if (port.starts_with(L"LPT") && colon)
        status.setPortType("LPT");
    else if (port.starts_with(L"COM") && colon)
        status.setPortType("COM");
    else if (port.starts_with(L"FILE:"))
        status.setPortType("FILE");
    else if (port.starts_with(L"USB"))
        status.setPortType("USB");
    else if (port.starts_with(L"nul"))
        status.setPortType("NUL");
    else if (isAddressLike(port) && IsLocalMonitorPort(details.serverName, port) && !contains(port, L"\\\\"))
        status.setPortType("Local");
}

bool IsLocalMonitorPort(const std::wstring& server, const std::wstring& port) {
    SpoolSSWrapper* spooler = SpoolSSWrapper::getInstance();
    std::wstring name = server;
    LPWSTR serverName = name.empty() ? nullptr : name.data();
    DWORD needed = 0;
    DWORD count = 0;
    spooler->EnumPortsW(serverName, 2, nullptr, 0, &needed, &count);
    if (needed == 0)
        return false;
    std::vector<BYTE> block(needed);
    if (!spooler->EnumPortsW(serverName, 2, block.data(), needed, &needed, &count))
        return false;
    const auto* ports = reinterpret_cast<const PORT_INFO_2W*>(block.data());
    for (DWORD i = 0; i < count; ++i)
        if (ports[i].pPortName && ports[i].pMonitorName && port == ports[i].pPortName &&
            std::wstring(ports[i].pMonitorName) == L"Local Monitor")
            return true;
    return false;
}

} // namespace Qvist
