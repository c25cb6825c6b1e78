// Device sessions of the SNMP benchmarks against the agent of testing/SnmpAgent.h: the driver's
// object-name map from the source tree, and a fresh session (nothing asked yet) speaking SNMPv2c
// with the agent's read community or SNMPv3 authPriv as its SHA/AES user.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"
#include "kvtc/snmp/MFPStatus.h"
#include "properties/PropertyManager.h"
#include "snmp/SnmpDefs.h"
#include "testing/SnmpAgent.h"

#include <fstream>
#include <iterator>
#include <string>

namespace QvBench {

inline Qvist::SmartPtr<Qvist::BackingStore> driverObjectNames() {
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/driversdk/drvservices/kvtc/snmp/cvx_oids.ifo");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    Qvist::SmartPtr<Qvist::BackingStore> store(new Qvist::BackingStore());
    store->write(text.data(), text.size());
    return store;
}

inline Qvist::SmartPtr<Qvist::MFPStatus> snmpSession(const QvTesting::SnmpAgent& agent,
                                                     Qvist::PropertyManager& config, bool v3,
                                                     const std::string& address = "127.0.0.1") {
    Qvist::SmartPtr<Qvist::MFPStatus> s(new Qvist::MFPStatus(address, "", config, driverObjectNames()));
    if (v3) {
        const QvTesting::SnmpUser user = QvTesting::SnmpAgent::shaAesUser();
        s->setProtocolVersion(3);
        s->setV3Parameters(user.name, user.privPassword, user.authPassword, "", SNMP_SECURITY_MODEL_USM,
                           SNMP_SECURITY_LEVEL_AUTH_PRIV, SNMP_AUTHPROTOCOL_HMACSHA,
                           SNMP_PRIVPROTOCOL_AES128);
    } else {
        s->setCommunity(agent.readCommunity);
    }
    return s;
}

} // namespace QvBench
