// An SNMP session: synchronous GET, GETNEXT, GETBULK and SET requests to the agent a target
// names, SNMPv3 engine-ID discovery, and over IPX raw sends and a broadcast discovery. Each
// request waits for its answer (or its time-out and retries) on the caller's thread without
// holding up other sessions; requests through one object run one after the other (the
// object's lock). The time-outs of targets are scaled with the platform's time-out scale. Also
// the process-wide count of socket library start-ups.
#pragma once
#include "snmp/GenAddress.h"
#include "snmp/IpxSockAddress.h"
#include "snmp/OctetStr.h"
#include "snmp/Pdu.h"
#include "snmp/SnmpCollection.h"
#include "snmp/SnmpTarget.h"
#include "snmp/UdpAddress.h"

#include <cstdint>
#include <memory>
#include <mutex>

// The addresses a broadcast discovery collects.
using UdpAddressCollection = SnmpCollection<UdpAddress>;
using GenAddressCollection = SnmpCollection<GenAddress>;

class Snmp {
public:
    // A UDP session over IPv4 or IPv6 from a local port (0: any); `status` SNMP_CLASS_SUCCESS.
    explicit Snmp(int& status, uint16_t localPort = 0, bool bindIPv6 = false);
    // An IPX session bound to the address (network 0, node 0 when it is not valid) on its socket
    // (36879 when it names none). `status`: SNMP_CLASS_SUCCESS bound, SNMP_CLASS_TL_IN_USE the
    // address is in use, SNMP_CLASS_RESOURCE_UNAVAIL no buffer space, SNMP_CLASS_TL_UNSUPPORTED
    // the family is not supported, SNMP_CLASS_TL_FAILED the network is unreachable,
    // SNMP_CLASS_INTERNAL_ERROR anything else (no IPX on this machine). The object exists in
    // every case; a socket whose binding failed is bound by its first send, as datagram sockets
    // are. An IPX session serves IPX targets only.
    Snmp(int& status, const IpxSockAddress& address);
    virtual ~Snmp();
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
    // The same over IPX, from the IPX session's socket.
    int engine_id_discovery(OctetStr& engineId, int timeoutSeconds, const IpxSockAddress& address);

    // Sends an encoded message in one datagram to the address (its socket, or 36879 for an
    // IpxAddress), from `socket` when it is 1 or more, else from the session's own socket:
    // 0, or -1 when the address is not valid or the send fails.
    virtual int send_raw_data(unsigned char* data, size_t len, IpxAddress& address, int socket);
    // Sends one request to `address` (a broadcast address such as 255.255.255.255, a multicast
    // group such as FF02::1, sent on every link that is up and takes multicast unless the address
    // names its zone, or one agent) and adds the address of every agent that answers it within
    // `timeoutSeconds` (scaled) to `addresses`, each as it came (a link-local one with its zone),
    // in the order they came and as often as they came. The request and what counts as an answer
    // are those of broadcast_discovery_ipx. 0; the encoding's status; SNMP_CLASS_TL_FAILED when
    // the request could not be sent anywhere (or may not go to the address); SNMP_CLASS_INVALID
    // for an IPX session or an invalid address.
    int broadcast_discovery(SnmpCollection<UdpAddress>& addresses, int timeoutSeconds,
                            const UdpAddress& address, snmp_version version, const OctetStr* community);
    // Sends one request to `address` (normally node FFFFFFFFFFFF of a network, socket 36879)
    // and adds the address of every agent that answers it within `timeoutSeconds` (scaled) to
    // `addresses`, each with socket 36879, in the order they came and as often as they came.
    // Under SNMPv3 the request is the fixed engine-discovery probe; otherwise a GET of the first
    // printer's name with `community`, or the default read community when it is null. Only an
    // answer (a Response or Report) to this request counts. Waits the whole time-out (unless a
    // test awaits a number of answers: snmp/DiscoveryWait.h), holding the object's lock. 0; the encoding's status; SNMP_CLASS_TL_FAILED when the request could
    // not be sent.
    virtual int broadcast_discovery_ipx(SnmpCollection<GenAddress>& addresses, int timeoutSeconds,
                                        const IpxSockAddress& address, snmp_version version,
                                        const OctetStr* community);
    // The IPX session's socket (a SOCKET; ~0 for a UDP session or when none could be made).
    uintptr_t get_ipx_socket() const { return ipxSocket_; }

    // Starts the socket library once per call and counts it.
    static void socket_startup();
    // Undoes one start-up; with `all`, every start-up still counted.
    static void socket_cleanup(bool all = false);
    // Start-ups not yet undone.
    static int socket_startups();

protected:
    // Binds the IPX socket: creates it, binds it to the address and `socket`, enables
    // broadcast; `status` as the constructor gives it.
    void init(int& status, const IpxAddress& address, unsigned short socket);

private:
    struct Session;
    struct Route;
    int32_t takeRequestId();
    int request(int command, Pdu& pdu, const SnmpTarget& target, int nonRepeaters, int maxRepetitions);
    int discoverEngineId(OctetStr& engineId, int timeoutSeconds, const Route& route);
    // The engine ID an SNMPv3 request to an IPX agent goes with when its target has none: the
    // one an answer of the agent brought, else one discovered now.
    OctetStr ipxEngineId(const UTarget& target, const IpxSockAddress& peer);

    std::unique_ptr<Session> session_;
    bool ipx_ = false;
    uintptr_t ipxSocket_ = ~static_cast<uintptr_t>(0);
    // The request id the next raw request takes (IPX sessions).
    int32_t nextRequestId_ = 0;
    // The object's lock: one request, raw send or discovery at a time.
    std::mutex lock_;
};

// Reads one answer from an IPX socket: `from` its sender on socket 36879. Without `process`,
// 0 once a datagram came; with it, the datagram is decoded into `pdu` (an SNMPv3 message
// through the process's users, its engine ID into `engineId` and remembered for the sender):
// 0, the agent's error status, or the decoding's failure (SNMP_CLASS_ERROR for bytes that are
// no message). SNMP_CLASS_TL_FAILED when the socket has no address or nothing was received.
int receive_snmp_response_ipx(uintptr_t socket, Snmp& snmp, Pdu& pdu, IpxSockAddress& from,
                              OctetStr& engineId, bool process);
