#include "kvtc/snmp/PortAddress.h"

#include "core/Memory.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "kvtc/snmp/DevicePorts.h"
#include "kvtc/snmp/NameResolution.h"
#include "kvtc/snmp/PortLookups.h"
#include "kvtc/snmp/SnmpDevicePorts.h"
#include "properties/SettingText.h"
#include "qvplatform/Immortal.h"
#include "services/logger/Logger.h"
#include "services/logger/Trace.h"
#include "snmp/IpxSockAddress.h"

#include <mutex>

namespace Qvist {
namespace {

std::wstring text(const wchar_t* s) {
    return s ? std::wstring(s) : std::wstring();
}

// A lookup's result, its address copied into the caller's buffer.
template <class Lookup> DWORD intoBuffer(wchar_t* out, Lookup lookup) {
    std::wstring address;
    const DWORD result = lookup(address);
    copyToAddressBuffer(address, out);
    return result;
}

PortDetails detailsOf(const PRINTER_INFO_2W& info) {
    return {text(info.pPrinterName), text(info.pPortName), text(info.pServerName), info.Attributes};
}

// GetMFPAddress on the details of a record.
DWORD mfpAddress(const PortDetails& details, Printer& printer, bool resolve, MFPStatus* status,
                 std::wstring& address) {
    address.clear();
    std::string portType;
    DWORD result = kLookupNoAddress;
    if (details.attributes & PRINTER_ATTRIBUTE_LOCAL)
        result = GetLocalPrinterAddress(details.portName, printer, resolve, address, portType);
    else if (details.attributes & PRINTER_ATTRIBUTE_NETWORK)
        result = GetNetworkPrinterAddress(details.serverName, details.portName, printer, resolve, status,
                                          address, portType);
    else
        return kLookupNoAddress;
    if (status && (!resolve || result != kLookupNoAddress))
        status->setPortType(portType);
    // A Windows IPv6 literal name becomes the address it encodes.
    if (IsIPV6Address(address)) {
        address.resize(std::min(address.find(L'.'), address.size()));
        ConvertDashesToColons(address);
    }
    return result;
}

struct MakerPrefix {
    std::mutex lock;
    std::string prefix = "1.3.6.1.4.1.32473";
};

MakerPrefix& makerPrefix() {
    static QvPlatform::Immortal<MakerPrefix> setting;
    return setting.get();
}

} // namespace

std::optional<PortDetails> SnmpDevicePorts::details(Printer& printer) {
    PRINTER_INFO_2W* info = GetPrinterInfoStructure(printer);
    if (!info)
        return std::nullopt;
    PortDetails details = detailsOf(*info);
    QvistFree(info);
    return details;
}

bool SnmpDevicePorts::isConnectedNetworkPort(const PortDetails& details) {
    return isNetworkPort(details);
}

DWORD SnmpDevicePorts::deviceAddress(const PortDetails& details, Printer& printer, bool resolve,
                                     MFPStatus* status, std::wstring& address) {
    return mfpAddress(details, printer, resolve, status, address);
}

unsigned SnmpDevicePorts::localPortType(const std::wstring& portName) {
    return ClassifyLocalPort(portName, true);
}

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
                        bool lookup, MFPStatus* status) {
    address.clear();
    DevicePorts& ports = devicePorts();
    Printer printer(printerName);
    std::optional<PortDetails> details = ports.details(printer);
    if (!details)
        return kNoAddress;
    if (!ports.isConnectedNetworkPort(*details)) {
        if (status)
            SetLocalPortType(*details, *status);
        return kNoAddress;
    }
    std::wstring found;
    const DWORD code = ports.deviceAddress(*details, printer, lookup, status, found);
    if (found.empty())
        return code == kLookupNoAddress ? kAddressUnknown : kNoAddress;
    if (code == kLookupNoAddress)
        return kAddressUnknown;
    address = found.substr(0, found.find(L'%'));
    if (!address.empty()) {
        // The resolved form only classifies; the address returned is the one found.
        std::wstring numeric;
        GetControllerIpByName(address, numeric);
        if (IsIPV6Address(numeric)) {
            isIPv6 = true;
            if (status)
                status->setPortType("IPV6");
        } else if (isIpxAddressText(narrow(address))) {
            isIPX = true;
            if (status)
                status->setPortType("IPX");
        }
    }
    return kAddressFound;
}

DWORD GetIPAddress(wchar_t* printerName, long, wchar_t* out, bool& isIPv6, bool& isIPX, bool lookup,
                   SmartPtr<MFPStatus> status) {
    std::wstring address;
    const DWORD result = findDeviceAddress(text(printerName), address, isIPv6, isIPX, lookup, status.get());
    copyToAddressBuffer(address, out);
    return result;
}

bool getCurrentPrinterIPAddress(PropertyManager& config, SmartPtr<MFPStatus> status, wchar_t* out,
                                bool resolve, DWORD& code) {
    const PropertyManager& settings = config;
    std::wstring name = settingTextW(settings["orvelle.printer.name"]).substr(0, kAddressBufferLength);
    bool isIPv6 = false;
    bool isIPX = false;
    code = GetIPAddress(name.data(), 0, out, isIPv6, isIPX, resolve, status);
    return code == kAddressFound;
}

DWORD GetMFPAddress(PRINTER_INFO_2W* info, wchar_t* out, int, Printer printer, bool resolve,
                    SmartPtr<MFPStatus> status) {
    if (!info)
        return kLookupNoAddress;
    std::wstring address;
    const DWORD result = mfpAddress(detailsOf(*info), printer, resolve, status.get(), address);
    copyToAddressBuffer(address, out);
    return result;
}

unsigned DetermineLocalPortType(const wchar_t* port) {
    return ClassifyLocalPort(text(port), true);
}

unsigned DetermineNetworkPortType(wchar_t* port) {
    std::wstring name = text(port);
    const unsigned kind = ClassifyNetworkPort(name, true);
    if (kind == kNetworkResolved)
        copyToAddressBuffer(name, port);
    return kind;
}

DWORD GetTCPportAddress(const wchar_t* port, wchar_t* out, int) {
    return intoBuffer(out, [&](std::wstring& address) { return tcpPortAddress(text(port), address); });
}

DWORD GetAddressFromTCP_IPPortName(const wchar_t* port, wchar_t* out) {
    return intoBuffer(out,
                      [&](std::wstring& address) { return addressFromTcpIpPortName(text(port), address); });
}

DWORD GetWSDportAddressFromPort(wchar_t* out, const wchar_t* port) {
    return intoBuffer(out, [&](std::wstring& address) { return wsdPortAddress(text(port), address); });
}

DWORD GetIPPportAddress(const wchar_t* url, wchar_t* out) {
    return intoBuffer(out, [&](std::wstring& address) {
        ippPortAddress(text(url), address);
        return kLookupFound;
    });
}

DWORD GetIPRintIPAddress(wchar_t* out, Printer printer) {
    std::wstring address;
    if (!iprintAddress(printer, address))
        return 0;
    copyToAddressBuffer(address, out);
    return 1;
}

bool IsNetWorkPortConnected(PRINTER_INFO_2W* info) {
    return info && isNetworkPort(detailsOf(*info));
}

PRINTER_INFO_2W* GetPrinterInfoStructure(Printer printer) {
    SpoolSSWrapper* spooler = SpoolSSWrapper::getInstance();
    DWORD needed = 0;
    spooler->GetPrinterW(printer, 2, nullptr, 0, &needed);
    if (needed == 0)
        return nullptr;
    auto* block = static_cast<BYTE*>(QvistMalloc(needed));
    if (!block)
        return nullptr;
    if (!spooler->GetPrinterW(printer, 2, block, needed, &needed)) {
        QvistFree(block);
        return nullptr;
    }
    return reinterpret_cast<PRINTER_INFO_2W*>(block);
}

std::string deviceMakerPrefix() {
    MakerPrefix& s = makerPrefix();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.prefix;
}

void setDeviceMakerPrefix(const std::string& prefix) {
    MakerPrefix& s = makerPrefix();
    std::lock_guard<std::mutex> hold(s.lock);
    s.prefix = prefix;
}

} // namespace Qvist
