#include "kvtc/snmp/DevicePorts.h"

#include "kvtc/snmp/PortLookups.h"
#include "kvtc/snmp/SNMPSettings.h"
#include "kvtc/snmp/SnmpDevicePorts.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"
#include "qvplatform/Text.h"

#include <mutex>

namespace Qvist {
namespace {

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
    PortDetails d{
        printer.getPrinterName(), printer.getPortName(), printer.getServerName(),
        static_cast<DWORD>(printer.isRemotePrinter() ? PRINTER_ATTRIBUTE_NETWORK : PRINTER_ATTRIBUTE_LOCAL)};
    if (d.printerName.empty())
        return std::nullopt;
    return d;
}

bool SpoolerDevicePorts::isConnectedNetworkPort(const PortDetails& details) {
    // A client port naming no host reaches nothing either.
    if (QvPlatform::equalNoCase(details.portName, L"CLIENT:"))
        return false;
    return networkPortByName(details.portName).value_or(true);
}

DWORD SpoolerDevicePorts::deviceAddress(const PortDetails&, Printer&, bool, MFPStatus*,
                                        std::wstring& address) {
    address.clear();
    return 10;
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

int SpoolerDevicePorts::applyUserSNMPSettings(MFPStatus&, PropertyManager&, PropertyManager&, bool) {
    return -1;
}

std::vector<StowageBox> SpoolerDevicePorts::stowageBoxes(MFPStatus&) {
    return {};
}

bool SpoolerDevicePorts::saveSNMPSettings(PropertyManager& config, PropertyManager& settings, bool) {
    const PropertyManager& entered = settings;
    if (!entered.exists("SNMPCommunityName"))
        return false;
    return setCommunityName(config, settingTextW(entered["SNMPCommunityName"]));
}

bool SpoolerDevicePorts::checkDepartmentCode(MFPStatus&, const std::string&) {
    return true;
}

bool SpoolerDevicePorts::checkProjectCode(MFPStatus&, const std::string&) {
    return true;
}

bool SpoolerDevicePorts::passwordEncryptOption(MFPStatus&) {
    return false;
}

int SpoolerDevicePorts::departmentCodeEnforcement(MFPStatus&) {
    return -1;
}

bool SpoolerDevicePorts::projectManagementEnabled(MFPStatus&) {
    return false;
}

int SpoolerDevicePorts::blackFreeFeatures(MFPStatus&) {
    return 0;
}

void SpoolerDevicePorts::userAuthentication(SmartPtr<MFPStatus>, PropertyManager&) {}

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
