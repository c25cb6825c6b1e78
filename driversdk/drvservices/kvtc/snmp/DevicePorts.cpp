#include "kvtc/snmp/DevicePorts.h"

#include "kvtc/snmp/SNMPSettings.h"
#include "kvtc/snmp/SnmpDevicePorts.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"

#include <cwctype>
#include <mutex>

namespace Qvist {
namespace {

// ASCII letters compared without case: port names are ASCII where these rules look.
bool equalsIgnoringCase(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    return true;
}

// Four decimal parts of at most three digits, separated by dots.
bool isDottedAddress(const std::wstring& text) {
    int parts = 0;
    size_t digits = 0;
    for (wchar_t c : text) {
        if (c >= L'0' && c <= L'9') {
            if (++digits > 3)
                return false;
        } else if (c == L'.' && digits > 0) {
            ++parts;
            digits = 0;
        } else {
            return false;
        }
    }
    return digits > 0 && parts == 3;
}

// Never destroyed: hosts may still ask for the device while the process exits.
struct Installed {
    std::mutex lock;
    std::shared_ptr<DevicePorts> ports;
    SnmpDevicePorts fallback;
};

Installed& installed() {
    static Installed* i = new Installed;
    return *i;
}

} // namespace

std::optional<PortDetails> SpoolerDevicePorts::details(Printer& printer) {
    if (!printer.getHandle())
        return std::nullopt;
    PortDetails d{printer.getPrinterName(), printer.getPortName()};
    if (d.printerName.empty())
        return std::nullopt;
    return d;
}

bool SpoolerDevicePorts::isConnectedNetworkPort(const PortDetails& details) {
    const std::wstring& port = details.portName;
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
    if (port.size() >= 7 && equalsIgnoringCase(port.substr(0, 7), L"CLIENT:") &&
        (port.size() == 7 || port.find(L':', 7) != std::wstring::npos))
        return false;
    return true;
}

std::wstring SpoolerDevicePorts::deviceAddress(const PortDetails&, Printer&) {
    return {};
}

unsigned SpoolerDevicePorts::localPortType(const std::wstring& port) {
    const auto contains = [&port](const wchar_t* part) { return port.find(part) != std::wstring::npos; };
    if (contains(L"http://"))
        return 2;
    if (contains(L"https://"))
        return 11;
    if (contains(L"ipp://") || contains(L"/ipps/"))
        return 10;
    if (contains(L"IP_"))
        return 1;
    if (contains(L"WSD-"))
        return 12;
    if (contains(L"\\\\"))
        return 0;
    if (contains(L":"))
        return 8;
    if (isDottedAddress(port))
        return 3;
    return 254;
}

void SpoolerDevicePorts::openSession(MFPStatus&) {}

bool SpoolerDevicePorts::readDeviceSettings(MFPStatus&, PropertyManager&) {
    return false;
}

void SpoolerDevicePorts::reconcileSNMPSettings(Printer&, PropertyManager&) {}

int SpoolerDevicePorts::applyUserSNMPSettings(MFPStatus&, PropertyManager&, bool) {
    return -1;
}

bool SpoolerDevicePorts::saveSNMPSettings(PropertyManager& config, PropertyManager& settings, bool) {
    const PropertyManager& entered = settings;
    if (!entered.exists("SNMPCommunityName"))
        return false;
    return setCommunityName(config, settingTextW(entered["SNMPCommunityName"]));
}

DevicePorts& devicePorts() {
    Installed& i = installed();
    std::lock_guard<std::mutex> hold(i.lock);
    return i.ports ? *i.ports : i.fallback;
}

void setDevicePorts(std::shared_ptr<DevicePorts> ports) {
    Installed& i = installed();
    std::lock_guard<std::mutex> hold(i.lock);
    i.ports = std::move(ports);
}

} // namespace Qvist
