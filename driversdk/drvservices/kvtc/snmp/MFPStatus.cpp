#include "kvtc/snmp/MFPStatus.h"

#include "properties/SettingText.h"

namespace Qvist {

MFPStatus::MFPStatus(PropertyManager& config, SmartPtr<BackingStore> oidMap)
    : config_(config), oidMap_(std::move(oidMap)) {}

MFPStatus::~MFPStatus() = default;

void MFPStatus::init() {
    const PropertyManager& config = config_;
    if (config.exists("SNMPCommunityName"))
        community_ = settingTextW(config["SNMPCommunityName"]);
    if (config.exists("SNMPVersion"))
        version_ = settingText(config["SNMPVersion"]) == "rbV3" ? SnmpVersion::V3 : SnmpVersion::V2c;
    if (config.exists("SNMPEnabled") && settingText(config["SNMPEnabled"]) != "1")
        snmpOn_ = false;
}

} // namespace Qvist
