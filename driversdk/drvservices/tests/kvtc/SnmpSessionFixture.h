// Device sessions against the real agent of testing/SnmpAgent.h: the agent started on free
// loopback ports with the printer's objects, the process's agent port pointed at it, and
// sessions made for the three protocol versions.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"
#include "kvtc/snmp/MFPStatus.h"
#include "properties/PropertyManager.h"
#include "qvplatform/Threads.h"
#include "snmp/SnmpDefs.h"
#include "snmp/UdpAddress.h"
#include "testing/PlatformRoot.h"
#include "testing/SnmpAgent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace QvTesting {

// Objects the SNMP tests read and write (names of the driver's object-name map).
inline constexpr char kModelObject[] = "OID_VornGeneralDpModel";
inline constexpr char kIntegerObject[] = "OID_kvtcGeneralDpRegionCode";

// The driver's object-name map as the host hands it over.
inline Qvist::SmartPtr<Qvist::BackingStore> objectNameMap(const std::string& text) {
    Qvist::SmartPtr<Qvist::BackingStore> store(new Qvist::BackingStore());
    store->write(text.data(), text.size());
    return store;
}

inline Qvist::SmartPtr<Qvist::BackingStore> driverObjectNames() {
    std::ifstream in(sourceDir() + "/driversdk/drvservices/kvtc/snmp/cvx_oids.ifo");
    return objectNameMap(std::string(std::istreambuf_iterator<char>(in), {}));
}

class SnmpSessionTest : public ::testing::Test {
public:
    enum Security { kV1, kV2c, kV3ShaAes, kV3Md5Des };

protected:
    void SetUp() override {
        agent = std::make_unique<SnmpAgent>();
        agent->start();
        UdpAddress::setDefaultPort(agent->port());
        // The whole 3-second time-out: the agent answers through its helper process, which a
        // loaded machine can hold up for most of a second, and one missed answer makes the device
        // unresponsive for every later request of a test. Only the one test that pauses the agent
        // waits for it; peers that answer at once or never take quickTimeouts().
        QvPlatform::setTimeoutScale(1.0);
    }
    void TearDown() override {
        UdpAddress::setDefaultPort(UdpAddress::kDefaultPort);
        agent.reset();
    }

    // For peers that answer at once or never (the scripted UDP responder): 30 ms a try.
    static void quickTimeouts() { QvPlatform::setTimeoutScale(0.01); }

    // A session on the agent's IPv4 (or IPv6) address, speaking as `security` says.
    Qvist::SmartPtr<Qvist::MFPStatus> session(Security security, bool ipv6 = false,
                                              const std::string& context = "MFP") {
        const std::string address = ipv6 ? "::1" : "127.0.0.1";
        if (security == kV1) {
            // Only the host's start-up selects SNMPv1, from the configuration.
            config["TAB_OTHERS"]["SNMPVersion"] = "1";
            config["LocalDiscoveryIP"] = address;
            Qvist::SmartPtr<Qvist::MFPStatus> s(new Qvist::MFPStatus(config, driverObjectNames()));
            s->init();
            s->setCommunity(agent->writeCommunity);
            return s;
        }
        Qvist::SmartPtr<Qvist::MFPStatus> s(new Qvist::MFPStatus(address, "", config, driverObjectNames()));
        if (security == kV2c) {
            s->setCommunity(agent->writeCommunity);
        } else {
            const SnmpUser user = security == kV3ShaAes ? SnmpAgent::shaAesUser() : SnmpAgent::md5DesUser();
            useV3(*s, user, context);
        }
        return s;
    }

    // An SNMPv2c session on a device that reports `product`, its product already asked.
    Qvist::SmartPtr<Qvist::MFPStatus> on(const std::string& product) {
        agent->setString(kModelObject, product);
        Qvist::SmartPtr<Qvist::MFPStatus> s = session(kV2c);
        s->getProduct();
        return s;
    }

    // The printer's context "MFP" by default. SETs go to the default context (""): snmpd serves
    // the printer's context by handing requests on to itself, which it cannot do for a SET.
    static void useV3(Qvist::MFPStatus& s, const SnmpUser& user, const std::string& context = "MFP") {
        s.setProtocolVersion(3);
        s.setV3Parameters(user.name, user.privPassword, user.authPassword, context, SNMP_SECURITY_MODEL_USM,
                          SNMP_SECURITY_LEVEL_AUTH_PRIV,
                          user.auth == "SHA" ? SNMP_AUTHPROTOCOL_HMACSHA : SNMP_AUTHPROTOCOL_HMACMD5,
                          user.priv == "AES" ? SNMP_PRIVPROTOCOL_AES128 : SNMP_PRIVPROTOCOL_DES);
    }

    Qvist::PropertyManager config;
    std::unique_ptr<SnmpAgent> agent;
};

} // namespace QvTesting
