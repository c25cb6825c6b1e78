#include "kvtc/snmp/MFPStatus.h"

#include "core/TextConv.h"
#include "kvtc/snmp/DevicePorts.h"
#include "kvtc/snmp/PortAddress.h"
#include "kvtc/snmp/SNMPSettings.h"
#include "properties/SettingText.h"

#include <cstdlib>

namespace Qvist {

MFPStatus::MFPStatus(PropertyManager& config, SmartPtr<BackingStore> oidMap)
    : config_(config), oidMap_(std::move(oidMap)) {}

MFPStatus::~MFPStatus() = default;

void MFPStatus::init() {
    if (initialised_)
        return;
    discoverAddress();
    const std::wstring community = getCommunityName(config_);
    community_ = community.empty() ? defaultWriteCommunity() : community;
    const PropertyManager& config = config_;
    const int version = std::atoi(settingText(config["TAB_OTHERS"]["SNMPVersion"]).c_str());
    version_ = version == 1 ? SnmpVersion::V1 : version == 3 ? SnmpVersion::V3 : SnmpVersion::V2c;
    initialised_ = true;
    if (settingText(config["orvelle.snmp.enabled"]) == "false")
        responsive_ = false;
    devicePorts().openSession(*this);
}

// The port's device address; without one, the configured local discovery address stands in.
void MFPStatus::discoverAddress() {
    const PropertyManager& config = config_;
    bool ipv6 = false;
    bool ipx = false;
    std::wstring address;
    if (findDeviceAddress(settingTextW(config["orvelle.printer.name"]), address, ipv6, ipx, snmpOn_, this) ==
        kAddressFound) {
        setAddress(narrow(address));
        return;
    }
    const std::string local = settingText(config["LocalDiscoveryIP"]);
    if (local.empty()) {
        responsive_ = false;
        return;
    }
    address_ = local;
    portType_ = "TCPIP";
    responsive_ = true;
}

} // namespace Qvist
