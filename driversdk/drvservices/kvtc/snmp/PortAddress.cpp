#include "kvtc/snmp/PortAddress.h"

#include "kvtc/snmp/DevicePorts.h"
#include "kvtc/snmp/MFPStatus.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"
#include "services/logger/Trace.h"

#include <algorithm>

namespace Qvist {
namespace {

// The kind of a port that is not a network port, as the status object records it; other ports
// leave what it holds.
void recordLocalPortType(MFPStatus* status, const std::wstring& port) {
    if (!status)
        return;
    const bool colon = !port.empty() && port.back() == L':';
    if (port.starts_with(L"LPT") && colon)
        status->setPortType("LPT");
    else if (port.starts_with(L"COM") && colon)
        status->setPortType("COM");
    else if (port.starts_with(L"FILE:"))
        status->setPortType("FILE");
    else if (port.starts_with(L"USB"))
        status->setPortType("USB");
    else if (port.starts_with(L"nul"))
        status->setPortType("NUL");
}

} // namespace

bool IsNetworkPortDriver(Printer printer) {
    DevicePorts& ports = devicePorts();
    std::optional<PortDetails> details = ports.details(printer);
    return details && ports.isConnectedNetworkPort(*details);
}

bool IsNetworkPortDriver(PropertyManager& config) {
    Services::PerformanceScope trace(Services::Logger::getInstance(), "IsNetworkPortDriver");
    const PropertyManager& settings = config;
    return IsNetworkPortDriver(Printer(settingTextW(settings["orvelle.printer.name"])));
}

DWORD findDeviceAddress(const std::wstring& printerName, std::wstring& address, bool& isIPv6, bool& isIPX,
                        bool /*lookup*/, MFPStatus* status) {
    address.clear();
    DevicePorts& ports = devicePorts();
    Printer printer(printerName);
    std::optional<PortDetails> details = ports.details(printer);
    if (!details)
        return kNoAddress;
    if (!ports.isConnectedNetworkPort(*details)) {
        recordLocalPortType(status, details->portName);
        return kNoAddress;
    }
    address = ports.deviceAddress(*details, printer);
    address = address.substr(0, address.find(L'%'));
    if (address.empty())
        return kAddressUnknown;
    if (address.find(L':') != std::wstring::npos) {
        isIPv6 = true;
        if (status)
            status->setPortType("IPV6");
    }
    (void)isIPX; // telling an IPX address needs name resolution, which the spooler cannot give
    return kAddressFound;
}

DWORD GetIPAddress(wchar_t* printerName, long, wchar_t* out, bool& isIPv6, bool& isIPX, bool lookup,
                   SmartPtr<MFPStatus> status) {
    std::wstring address;
    const DWORD result =
        findDeviceAddress(printerName ? printerName : L"", address, isIPv6, isIPX, lookup, status.get());
    if (out) {
        const size_t n = std::min(address.size(), kAddressBufferLength - 1);
        std::copy_n(address.begin(), n, out);
        out[n] = L'\0';
    }
    return result;
}

} // namespace Qvist
