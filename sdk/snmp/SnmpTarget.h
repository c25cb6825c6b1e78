// Where and how a request goes: the agent's address, the time-out (hundredths of a second) and
// retries, the protocol version, and the credentials: communities for SNMPv1/v2c (CTarget), a
// user of the user-based security model and the agent's engine ID for SNMPv3 (UTarget).
#pragma once
#include "snmp/GenAddress.h"
#include "snmp/OctetStr.h"
#include "snmp/SnmpDefs.h"

#include <string>

class SnmpTarget {
public:
    virtual ~SnmpTarget() = default;

    const GenAddress& get_address() const { return address_; }
    void set_address(const GenAddress& address) { address_ = address; }
    // Hundredths of a second for one attempt.
    unsigned long get_timeout() const { return timeout_; }
    void set_timeout(unsigned long hundredths) { timeout_ = hundredths; }
    int get_retry() const { return retry_; }
    void set_retry(int retry) { retry_ = retry < 0 ? 0 : retry; }
    snmp_version get_version() const { return version_; }
    void set_version(snmp_version version) { version_ = version; }
    bool valid() const { return address_.valid(); }

protected:
    explicit SnmpTarget(const GenAddress& address) : address_(address) {}

private:
    GenAddress address_;
    unsigned long timeout_ = 100;
    int retry_ = 1;
    snmp_version version_ = version1;
};

// An SNMPv1/v2c target: the community sent with reads and the one sent with SETs.
class CTarget : public SnmpTarget {
public:
    CTarget(const GenAddress& address, const std::string& readCommunity, const std::string& writeCommunity)
        : SnmpTarget(address), read_(readCommunity), write_(writeCommunity) {}

    const std::string& get_readcommunity() const { return read_; }
    const std::string& get_writecommunity() const { return write_; }

private:
    std::string read_;
    std::string write_;
};

// An SNMPv3 target: the security name and model and, once discovered, the agent's engine ID.
class UTarget : public SnmpTarget {
public:
    UTarget(const GenAddress& address, const std::string& securityName, int securityModel)
        : SnmpTarget(address), securityName_(securityName), securityModel_(securityModel) {
        set_version(version3);
    }

    const std::string& get_security_name() const { return securityName_; }
    int get_security_model() const { return securityModel_; }
    const OctetStr& get_engine_id() const { return engineId_; }
    void set_engine_id(const OctetStr& id) { engineId_ = id; }

private:
    std::string securityName_;
    int securityModel_;
    OctetStr engineId_;
};
