// The device status object of a printer: how its port was resolved, the device address, and the
// SNMP access settings. This build makes no SNMP traffic: `init` settles the settings only.
#pragma once
#include "core/BackingStore.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "properties/PropertyManager.h"

#include <string>

namespace Qvist {

class MFPStatus : public virtual RefCount {
public:
    enum class SnmpVersion { V1, V2c, V3 };

    // SNMPv2c, a 3-second timeout, 5 retries and SNMP on; the object-name map is kept.
    MFPStatus(PropertyManager& config, SmartPtr<BackingStore> oidMap);
    ~MFPStatus() override;

    void setSNMP(bool on) { snmpOn_ = on; }
    bool getSNMP() const { return snmpOn_; }
    // Takes the community and the version from the configuration; SNMP goes off when the
    // configuration switches it off ("SNMPEnabled" other than "1" once it is present).
    void init();

    const std::string& getPortType() const { return portType_; }
    void setPortType(const std::string& type) { portType_ = type; }
    std::string getAddress() const { return address_; }
    void setAddress(const std::string& address) { address_ = address; }

    SnmpVersion getVersion() const { return version_; }
    int getTimeoutSeconds() const { return timeoutSeconds_; }
    int getRetries() const { return retries_; }
    const std::wstring& getCommunity() const { return community_; }

private:
    PropertyManager& config_;
    SmartPtr<BackingStore> oidMap_;
    std::string portType_;
    std::string address_;
    std::wstring community_;
    SnmpVersion version_ = SnmpVersion::V2c;
    int timeoutSeconds_ = 3;
    int retries_ = 5;
    bool snmpOn_ = true;
};

} // namespace Qvist
