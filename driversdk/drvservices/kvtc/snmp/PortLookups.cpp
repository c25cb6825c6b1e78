// The address lookups per kind of port: the two dispatchers for local printers and printer
// connections, the port monitors' data exchange, the URL, LPR, UNC and iPrint forms, and the
// maker check of a Samba server.
#include "kvtc/snmp/PortLookups.h"

#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "core/Utf16Bytes.h"
#include "kvtc/snmp/AddressText.h"
#include "kvtc/snmp/MFPStatus.h"
#include "kvtc/snmp/NameResolution.h"
#include "kvtc/snmp/PortAddress.h"
#include "services/logger/Logger.h"
#include "services/logger/Trace.h"
#include "snmp/SnmpDefs.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Qvist {
namespace {

// The port monitor's configuration request (CONFIG_INFO_DATA_1: 128 reserved bytes and the
// version 1) and its answer (PORT_DATA_1, the host address a WCHAR[49] at byte 144).
constexpr size_t kConfigInfoSize = 132;
constexpr size_t kPortDataSize = 964;
constexpr size_t kHostAddressOffset = 144;
constexpr size_t kHostAddressUnits = 49;
// The WSD port monitor's device id answer, and the longest ",XcvPort " name it is asked under.
constexpr DWORD kDeviceIdSize = 2048;
constexpr size_t kXcvNameLength = 1024;

const char kSourceFile[] = "src\\driversdk\\drvservices\\kvtc\\snmp\\snmputils";
const wchar_t kNovellValue[] = L"NovellSNMPAddressAndPort";
const char kSysObjectId[] = "1.3.6.1.2.1.1.2.0";
// The product lines the maker check accepts after the maker's enterprise prefix.
constexpr std::array<const char*, 16> kMakerSuffixes = {
    ".2.3.14", ".2.3.15", ".2.3.16", ".2.3.17", ".2.3.18", ".2.3.19", ".2.3.20", ".2.3.22",
    ".2.3.25", ".2.3.26", ".2.3.27", ".2.3.28", ".2.3.29", ".2.3.32", ".2.3.33", ".2.3.34"};

bool contains(const std::wstring& text, const wchar_t* part) {
    return text.find(part) != std::wstring::npos;
}

void logHandles(const char* format, const void* handle = nullptr) {
    SmartPtr<Services::Logger> log = Services::Logger::getInstance();
    if (!log || !(log->getLogLevel() & Services::Logger::kDrvHandles))
        return;
    if (handle)
        log->printf(Services::Logger::kDrvHandles, format, handle);
    else
        log->printf(Services::Logger::kDrvHandles, format, static_cast<long>(GetCurrentThreadId()));
}

// A port monitor's Xcv handle on `name`, closed (and logged) when it goes.
class XcvPort {
public:
    XcvPort(std::wstring name, const char* failure) : spooler_(SpoolSSWrapper::getInstance()) {
        if (!spooler_->OpenPrinterW(name.data(), &handle_, nullptr) || !handle_) {
            handle_ = nullptr;
            logHandles(failure);
            return;
        }
        logHandles("Current ThreadID = %ld \n");
        logHandles("Printer Handle = %p \n", handle_);
    }
    ~XcvPort() {
        if (!handle_)
            return;
        logHandles("Current ThreadID = %ld \n");
        logHandles("Close Printer Handle = %p \n", handle_);
        spooler_->ClosePrinter(handle_);
    }
    XcvPort(const XcvPort&) = delete;
    XcvPort& operator=(const XcvPort&) = delete;
    explicit operator bool() const { return handle_ != nullptr; }

    // The answer's bytes, within what the call reports; nothing when the call or the monitor
    // fails.
    std::optional<std::vector<BYTE>> ask(const wchar_t* command, std::vector<BYTE> input, DWORD outputSize) {
        std::vector<BYTE> output(outputSize);
        DWORD needed = 0;
        DWORD status = 0;
        if (!spooler_->XcvData2(handle_, command, input.empty() ? nullptr : input.data(),
                                static_cast<DWORD>(input.size()), output.data(), outputSize, &needed,
                                &status) ||
            status != ERROR_SUCCESS || needed > outputSize)
            return std::nullopt;
        output.resize(needed);
        return output;
    }

private:
    SpoolSSWrapper* spooler_;
    HANDLE handle_ = nullptr;
};

// The text from two characters after the first "/" of a URL, or empty.
std::wstring urlHost(const std::wstring& url) {
    const size_t slash = url.find(L'/');
    return slash == std::wstring::npos || slash + 2 > url.size() ? std::wstring() : url.substr(slash + 2);
}

// The type a local or connection lookup records, with its result.
DWORD typed(std::string& portType, const char* type, DWORD result) {
    portType = type;
    return result;
}

} // namespace

DWORD GetLocalPrinterAddress(const std::wstring& port, Printer& printer, bool resolve, std::wstring& address,
                             std::string& portType) {
    switch (ClassifyLocalPort(port, resolve)) {
    case kLocalUnc:
        return typed(portType, "Local", resolve ? GetLocalUNCportAddress(port, address) : kLookupNoAddress);
    case kLocalIpPrefix:
    case kLocalStandardTcpIp:
        return typed(portType, "TCPIP", resolve ? tcpPortAddress(port, address) : kLookupNoAddress);
    case kLocalHttp:
    case kLocalHttps:
        if (resolve)
            ippPortAddress(port, address);
        return typed(portType, "IPP", resolve ? kLookupFound : kLookupNoAddress);
    case kLocalAddress:
        if (resolve)
            address = port.substr(0, kAddressBufferLength - 1);
        return typed(portType, "P2P", resolve ? kLookupFound : kLookupNoAddress);
    case kLocalLpr:
        if (resolve)
            GetLPRportAddress(port, address);
        return typed(portType, "LPR", resolve ? kLookupFound : kLookupNoAddress);
    case kLocalIpp: {
        const bool found = resolve && iprintAddress(printer, address) && !IsLoopbackAddress(address);
        return typed(portType, "NOVELL", found ? kLookupFound : kLookupNoAddress);
    }
    case kLocalWsd:
        return typed(portType, "WSD", resolve ? wsdPortAddress(port, address) : kLookupNoAddress);
    default:
        return typed(portType, "", kLookupFound);
    }
}

DWORD GetNetworkPrinterAddress(const std::wstring& server, std::wstring port, Printer& printer, bool resolve,
                               MFPStatus* status, std::wstring& address, std::string& portType) {
    if (std::optional<std::wstring> host = GetServerPortHostAddress(port, printer))
        port = *host;
    switch (ClassifyNetworkPort(port, resolve)) {
    case kNetworkUnc:
        return typed(portType, "Local",
                     resolve && GetUNCserverAddress(port, address) ? kLookupFound : kLookupNoAddress);
    case kNetworkTcpIp:
    case kNetworkStandardTcpIp:
        return typed(portType, "TCPIP", resolve ? GetNetworkTCPportAddress(port, address) : kLookupNoAddress);
    case kNetworkResolved:
        address = port;
        return typed(portType, IsIPV6Address(port) ? "IPV6" : "TCPIP", kLookupFound);
    case kNetworkLpr:
        if (resolve)
            GetLPRportAddress(port, address);
        return typed(portType, "LPR", resolve ? kLookupFound : kLookupNoAddress);
    case kNetworkWsd:
        return typed(portType, "WSD", kLookupNotDevice);
    case kNetworkIpp:
        if (!resolve)
            return typed(portType, "", kLookupNoAddress);
        return typed(portType, "", iprintAddress(printer, address) ? kLookupFound : kLookupNotDevice);
    default:
        return typed(portType, "SAMBA",
                     resolve ? GetSambaServerAddress(server, status, address) : kLookupNoAddress);
    }
}

std::optional<std::wstring> GetServerPortHostAddress(const std::wstring& port, Printer& printer) {
    XcvPort xcv(printer.getServerName() + L"\\,XcvPort " + port, "Failed to create Printer handle! \n");
    if (!xcv)
        return std::nullopt;
    std::vector<BYTE> config(kConfigInfoSize, 0);
    config[128] = 1; // dwVersion, little-endian
    std::optional<std::vector<BYTE>> answer = xcv.ask(L"GetConfigInfo", config, kPortDataSize);
    if (!answer || answer->size() <= kHostAddressOffset)
        return std::nullopt;
    const size_t size = std::min(answer->size() - kHostAddressOffset, kHostAddressUnits * 2);
    std::wstring host = fromUtf16Bytes(answer->data() + kHostAddressOffset, size);
    if (host.empty())
        return std::nullopt;
    return host;
}

DWORD tcpPortAddress(const std::wstring& port, std::wstring& address) {
    const DWORD result = addressFromTcpIpPortName(port, address);
    if (result == kLookupHostName) {
        std::wstring numeric;
        if (!GetControllerIpByName(address, numeric))
            return kLookupNotDevice;
        address = numeric;
        return kLookupFound;
    }
    return IsIpAddress(address) || IsIPV6Address(address) ? kLookupFound : result;
}

DWORD GetNetworkTCPportAddress(std::wstring port, std::wstring& address) {
    std::wstring text;
    if (IsDottedPortName(port)) {
        port = port.substr(0, port.find(L'_'));
        text = port;
    } else {
        text = port.starts_with(L"IP_") ? port.substr(3) : port;
    }
    address = text.substr(0, kAddressBufferLength - 1);
    connectionPortAddress(port, address);
    if (IsIpAddress(address))
        return kLookupFound;
    return IsIpAddress(text) ? kLookupNotDevice : kLookupFound;
}

bool GetUNCserverAddress(const std::wstring& port, std::wstring& address) {
    std::wstring path = port.substr(0, kAddressBufferLength - 1);
    if (const size_t last = path.rfind(L'\\'); last != std::wstring::npos)
        path.resize(last);
    const std::wstring server = path.size() > 2 ? path.substr(2) : std::wstring();
    address = server;
    std::wstring numeric;
    if (!GetControllerIpByName(server, numeric))
        return false;
    address = numeric;
    return true;
}

DWORD GetLocalUNCportAddress(const std::wstring& port, std::wstring& address) {
    return GetUNCserverAddress(port, address) ? kLookupNotDevice : kLookupNoAddress;
}

void GetLPRportAddress(const std::wstring& port, std::wstring& address) {
    const size_t open = port.find(L'[');
    const size_t close = open == std::wstring::npos ? std::wstring::npos : port.find(L']', open);
    if (close != std::wstring::npos) {
        std::wstring numeric;
        if (GetControllerIpByName(port.substr(open + 1, close - open - 1), numeric))
            address = numeric;
        return;
    }
    const size_t colon = port.find(L':');
    if ((colon != std::wstring::npos && colon + 1 < port.size() && port[colon + 1] == L'\\') ||
        isClientPortWithNumber(port)) {
        address.clear();
        return;
    }
    const size_t last = port.rfind(L':');
    address = port.substr(0, std::min(last, kAddressBufferLength - 1));
}

void ippPortAddress(const std::wstring& url, std::wstring& address) {
    std::wstring host = urlHost(url);
    const size_t firstColon = host.find(L':');
    const bool ipv6 =
        (firstColon != std::wstring::npos && host.find(L':', firstColon + 1) != std::wstring::npos) ||
        contains(host, kIPv6LiteralSuffix);
    if (ipv6) {
        if (const size_t dot = host.find(L'.'); dot != std::wstring::npos) {
            host.resize(dot);
        } else if (const size_t open = host.find(L'['); open != std::wstring::npos) {
            const size_t close = host.find(L']', open);
            host = host.substr(open + 1, close == std::wstring::npos ? std::wstring::npos : close - open - 1);
        }
        ConvertDashesToColons(host);
    } else {
        host = host.substr(0, host.find(L'/'));
        host = host.substr(0, host.find(L':'));
    }
    std::wstring numeric;
    address = GetControllerIpByName(host, numeric) ? numeric : std::wstring();
}

DWORD wsdPortAddress(const std::wstring& port, std::wstring& address) {
    const std::wstring name = L",XcvPort " + port;
    if (name.size() >= kXcvNameLength)
        return kLookupNoAddress;
    std::wstring deviceId;
    {
        XcvPort xcv(name, "Failed to create Printer handle!\n");
        if (!xcv)
            return kLookupNoAddress;
        if (std::optional<std::vector<BYTE>> answer = xcv.ask(L"DeviceID", {}, kDeviceIdSize))
            deviceId = fromUtf16Bytes(answer->data(), answer->size());
    }
    if (deviceId.empty())
        return kLookupNoAddress;
    std::optional<std::wstring> location = wsdLocation(deviceId);
    if (!location)
        return kLookupNoAddress;
    ippPortAddress(*location, address);
    return kLookupFound;
}

bool iprintAddress(Printer& printer, std::wstring& address) {
    try {
        if (!PrinterRegistry::exists(printer, kNovellValue))
            return false;
        const std::wstring value = PrinterRegistry(printer, kNovellValue).getStringValue();
        const size_t colon = value.find(L':');
        if (colon == std::wstring::npos || colon == 0)
            return false;
        address = value.substr(0, std::min(colon, kAddressBufferLength - 1));
        return true;
    } catch (const RegistryError& error) {
        Services::Trace::exception(kSourceFile, "GetIPRintIPAddress", narrow(error.what()));
    }
    return false;
}

DWORD GetSambaServerAddress(const std::wstring& server, MFPStatus* status, std::wstring& address) {
    const std::wstring name = server.starts_with(L"\\\\") ? server.substr(2) : server;
    std::wstring numeric;
    if (GetControllerIpByName(name, numeric))
        address = numeric;
    switch (CheckDeviceMaker(name, status)) {
    case 3:
        return kLookupFound;
    case 4:
        return kLookupNotDevice;
    default:
        return kLookupNoAddress;
    }
}

int CheckDeviceMaker(const std::wstring& name, MFPStatus* status) {
    std::wstring numeric;
    if (!status || !GetControllerIpByName(name, numeric))
        return 4;
    // The status object is pointed at the server for the one question, then back.
    const std::string previous = status->getAddress();
    status->setAddress(narrow(numeric));
    std::string identity;
    const int read = status->getObjectId(kSysObjectId, identity);
    status->setAddress(previous);
    if (read != 0)
        return read == SNMP_CLASS_TIMEOUT ? SNMP_CLASS_TIMEOUT : 4;
    // A listed product line counts only as a whole sub-identifier run: the end of the text or a
    // "." follows it.
    const std::string prefix = deviceMakerPrefix();
    for (size_t at = identity.find(prefix); !prefix.empty() && at != std::string::npos;
         at = identity.find(prefix, at + 1)) {
        const size_t after = at + prefix.size();
        for (const char* suffix : kMakerSuffixes) {
            const size_t length = std::strlen(suffix);
            if (identity.compare(after, length, suffix) == 0 &&
                (after + length == identity.size() || identity[after + length] == '.'))
                return 3;
        }
    }
    return 4;
}

} // namespace Qvist
