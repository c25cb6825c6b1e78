#include "kvtc/snmp/SNMPSettings.h"

#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/TextConv.h"
#include "kvtc/snmp/DevicePorts.h"
#include "kvtc/snmp/DeviceSettingsPass.h"
#include "kvtc/snmp/MFPStatus.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"
#include "services/logger/Trace.h"
#include "snmp/SnmpDefaults.h"

namespace Qvist {
namespace {

const wchar_t* const kCommunityValue = L"SNMPCommunityName";

std::wstring configuredPrinter(const PropertyManager& config) {
    return settingTextW(config["orvelle.printer.name"]);
}

} // namespace

std::wstring defaultWriteCommunity() {
    return widen(SnmpDefaults::writeCommunity());
}

void setDefaultWriteCommunity(const std::wstring& community) {
    SnmpDefaults::setWriteCommunity(narrow(community));
}

std::wstring defaultReadCommunity() {
    return widen(SnmpDefaults::readCommunity());
}

void setDefaultReadCommunity(const std::wstring& community) {
    SnmpDefaults::setReadCommunity(narrow(community));
}

std::wstring getCommunityName(Printer printer) {
    if (!printer.getHandle())
        return defaultWriteCommunity();
    try {
        return PrinterRegistry(printer, kCommunityValue).getStringValue();
    } catch (const RegistryError& error) {
        Services::Trace::exception(__FILE_NAME__, "getCommunityName", narrow(error.what()));
    }
    return defaultWriteCommunity();
}

std::wstring getCommunityName(PropertyManager& config) {
    const std::wstring name = configuredPrinter(config);
    return name.empty() ? std::wstring() : getCommunityName(Printer(name));
}

bool setCommunityName(PropertyManager& config, std::wstring community) {
    const std::wstring name = configuredPrinter(config);
    if (name.empty())
        return false;
    try {
        PrinterRegistry(Printer(name), kCommunityValue).setValue(community);
        return true;
    } catch (const RegistryError& error) {
        Services::Trace::exception(__FILE_NAME__, "setCommunityName", narrow(error.what()));
    }
    return false;
}

void updateSNMPCommunityName(wchar_t*, Printer printer, PropertyManager& settings) {
    devicePorts().reconcileSNMPSettings(printer, settings);
}

void updateDeviceSettingsRetrieval(SmartPtr<MFPStatus> status, PropertyManager& devSettings) {
    if (!status) {
        // Without a session the pass applies only its rule for a printer that cannot be asked.
        runDeviceSettingsPass(status, devSettings);
        return;
    }
    if (!devicePorts().readDeviceSettings(*status, devSettings))
        return;
    devSettings["SNMPRetrievalFailed"] = "False";
    devSettings["DrawersInitFlag"] = "True";
}

int InitialiseMFPStatusSNMPParameters(SmartPtr<MFPStatus> status, PropertyManager& config,
                                      PropertyManager& devSettings, bool write) {
    if (!status)
        return -1;
    std::wstring community = getCommunityName(config);
    if (community.empty()) {
        const PropertyManager& settings = config;
        community = settingTextW(settings["SNMPCommunityName"]);
    }
    if (write)
        devSettings["SNMPCommunityName"] = community;
    const int result = devicePorts().applyUserSNMPSettings(*status, config, devSettings, write);
    // Under SNMPv3 the status object keeps no community.
    status->setCommunity(narrow(community));
    return result;
}

} // namespace Qvist
