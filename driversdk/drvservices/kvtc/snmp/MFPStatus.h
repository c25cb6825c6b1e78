// The device status object of a printer: how its port was resolved, the device address, and the
// SNMP access settings. Its session with the device is opened by the installed device source
// (DevicePorts), so a build without SNMP, or a test's fake device, needs nothing else here.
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
    // Once per object: finds the device address from the port of the printer the configuration
    // names, takes the printer's community (the default write community when it has none) and
    // the protocol version of the configuration, then opens the session with the device.
    void init();

    const std::string& getPortType() const { return portType_; }
    void setPortType(const std::string& type) { portType_ = type; }
    std::string getAddress() const { return address_; }
    void setAddress(const std::string& address) { address_ = address; }
    bool isResponsive() const { return responsive_; }
    void setResponsive(bool responsive) { responsive_ = responsive; }

    SnmpVersion getVersion() const { return version_; }
    void setVersion(SnmpVersion version) { version_ = version; }
    const std::wstring& getCommunity() const { return community_; }
    void setCommunity(const std::wstring& community) { community_ = community; }
    int getTimeoutSeconds() const { return timeoutSeconds_; }
    int getRetries() const { return retries_; }
    // The configuration the object was made from (its printer, its SNMP switches).
    PropertyManager& getConfig() const { return config_; }
    SmartPtr<BackingStore> getObjectNames() const { return oidMap_; }

private:
    void discoverAddress();

    PropertyManager& config_;
    SmartPtr<BackingStore> oidMap_;
    std::string portType_;
    std::string address_;
    std::wstring community_;
    SnmpVersion version_ = SnmpVersion::V2c;
    int timeoutSeconds_ = 3;
    int retries_ = 5;
    bool snmpOn_ = true;
    bool responsive_ = true;
    bool initialised_ = false;
};

} // namespace Qvist
