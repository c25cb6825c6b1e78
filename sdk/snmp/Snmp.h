// An SNMP session: synchronous GET, GETNEXT, GETBULK and SET requests to the agent a target
// names, and SNMPv3 engine-ID discovery. Each request waits for its answer (or its time-out and
// retries) on the caller's thread without holding up other sessions. The time-outs of targets
// are scaled with the platform's time-out scale. Also the process-wide count of socket library
// start-ups.
#pragma once
#include "snmp/IpxSockAddress.h"
#include "snmp/OctetStr.h"
#include "snmp/Pdu.h"
#include "snmp/SnmpTarget.h"
#include "snmp/UdpAddress.h"

#include <cstdint>
#include <memory>

class Snmp {
public:
    // A UDP session over IPv4 or IPv6 from a local port (0: any); `status` SNMP_CLASS_SUCCESS.
    explicit Snmp(int& status, uint16_t localPort = 0, bool bindIPv6 = false);
    // An IPX session on the address's socket (36879 when it names none). This system has no
    // IPX transport: `status` is SNMP_CLASS_TL_FAILED and every request fails the same way.
    Snmp(int& status, const IpxSockAddress& address);
    ~Snmp();
    Snmp(const Snmp&) = delete;
    Snmp& operator=(const Snmp&) = delete;

    // Each returns SNMP_CLASS_SUCCESS with the answer's bindings in `pdu` (its type that of the
    // answer: a Report PDU under SNMPv3 when the agent refused the request), the agent's error
    // status when it gave one, or the layer's failure: SNMP_CLASS_TIMEOUT, SNMP_CLASS_TL_FAILED,
    // SNMPv3_USM_UNKNOWN_SECURITY_NAME, SNMP_ERROR_AUTH_ERR or SNMP_CLASS_ERROR.
    int get(Pdu& pdu, const SnmpTarget& target);
    int get_next(Pdu& pdu, const SnmpTarget& target);
    int get_bulk(Pdu& pdu, const SnmpTarget& target, int nonRepeaters, int maxRepetitions);
    int set(Pdu& pdu, const SnmpTarget& target);
    // Asks the agent at `address` (its own port) for its engine ID, waiting up to
    // `timeoutSeconds` (scaled) for one attempt; SNMP_CLASS_SUCCESS with the ID.
    int engine_id_discovery(OctetStr& engineId, int timeoutSeconds, const UdpAddress& address);

    // Starts the socket library once per call and counts it.
    static void socket_startup();
    // Undoes one start-up; with `all`, every start-up still counted.
    static void socket_cleanup(bool all = false);
    // Start-ups not yet undone.
    static int socket_startups();

private:
    struct Session;
    int request(int command, Pdu& pdu, const SnmpTarget& target, int nonRepeaters, int maxRepetitions);

    std::unique_ptr<Session> session_;
    bool ipx_ = false;
};
