// The IPX members of Snmp: binding the IPX socket, raw sends, the broadcast discovery, and the
// receive routine for one answer.
#include "qvplatform.h"
#include "snmp/DiscoveryProbe.h"
#include "snmp/IpxTransport.h"
#include "snmp/NetSnmp.h"
#include "snmp/Snmp.h"
#include "snmp/SnmpMessage.h"
#include "winsock2.h"
#include "wsipx.h"

#include <cstring>
#include <vector>

namespace {

// The mark of no open IPX socket; ipxSocket_ is compared with it before a send.
constexpr uintptr_t kNoSocket = ~static_cast<uintptr_t>(0);

// Must be given the error of the failed bind itself. An error not listed here becomes
// SNMP_CLASS_INTERNAL_ERROR rather than passing through as a Winsock number.
int statusOfBindError(int error) {
    switch (error) {
    case WSAEADDRINUSE:
        return SNMP_CLASS_TL_IN_USE;
    case WSAENOBUFS:
        return SNMP_CLASS_RESOURCE_UNAVAIL;
    case WSAEAFNOSUPPORT:
        return SNMP_CLASS_TL_UNSUPPORTED;
    case WSAENETUNREACH:
        return SNMP_CLASS_TL_FAILED;
    default:
        return SNMP_CLASS_INTERNAL_ERROR;
    }
}

} // namespace

// Delegates to the common constructor first, then marks the session as IPX and lets init open the
// socket. The status the caller sees at the end is the one init wrote.
Snmp::Snmp(int& status, const IpxSockAddress& address) : Snmp(status) {
    ipx_ = true;
    const IpxAddress local =
        address.valid() ? static_cast<const IpxAddress&>(address) : IpxAddress("00000000:000000000000");
    // Socket 0 counts as none given: a valid address with socket 0 keeps its network and node but
    // is bound on kSnmpSocket, just as an invalid address is.
    const unsigned short socket =
        address.valid() && address.get_socket() != 0 ? address.get_socket() : IpxSockAddress::kSnmpSocket;
    init(status, local, socket);
}

// Opens the datagram socket and binds it to the given address. The handle goes into ipxSocket_
// before the bind, so the object holds the socket even when the bind fails, and only status tells
// the caller of that failure.
void Snmp::init(int& status, const IpxAddress& address, unsigned short socket) {
    const SOCKET s = ::socket(AF_IPX, SOCK_DGRAM, NSPROTO_IPX);
    if (s == INVALID_SOCKET) {
        status = SNMP_CLASS_INTERNAL_ERROR;
        return;
    }
    ipxSocket_ = s;
    SOCKADDR_IPX local{};
    local.sa_family = AF_IPX;
    // The network number and the socket are integers and go into the structure in network byte
    // order: network 0x12 becomes the bytes 00 00 00 12. The node is already a string of six bytes
    // and is copied as it stands.
    const uint32_t network = htonl(address.get_network());
    std::memcpy(local.sa_netnum, &network, 4);
    std::memcpy(local.sa_nodenum, address.get_node().data(), 6);
    local.sa_socket = htons(socket);
    // The error is read in the same expression as the bind, before setsockopt below can replace
    // the thread's last error.
    status = bind(s, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0
                 ? SNMP_CLASS_SUCCESS
                 : statusOfBindError(WSAGetLastError());
    // Winsock refuses a send to a broadcast address unless this option is on, and
    // broadcast_discovery_ipx sends through this socket. The outcome does not enter status, which
    // speaks for the bind alone.
    const BOOL on = TRUE;
    setsockopt(s, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on), sizeof on);
}

// Sends the bytes as they are, under the session's lock, and returns what sendIpx returns, or -1
// when there is no socket to send from.
int Snmp::send_raw_data(unsigned char* data, size_t len, IpxAddress& address, int socket) {
    std::lock_guard<std::mutex> object(lock_);
    // The parameter is the base type, so the cast finds out whether the caller passed an address
    // with a socket of its own. A plain IpxAddress is sent to kSnmpSocket.
    const auto* withSocket = dynamic_cast<const IpxSockAddress*>(&address);
    const IpxSockAddress to = withSocket ? *withSocket : IpxSockAddress(address, IpxSockAddress::kSnmpSocket);
    // A socket number of 1 or more replaces the session's own; 0 or a negative number selects
    // ipxSocket_.
    const uintptr_t from = socket >= 1 ? static_cast<uintptr_t>(socket) : ipxSocket_;
    if (from == kNoSocket)
        return -1;
    return SnmpLayer::sendIpx(from, data, len, to);
}

// Sends one request to the address and gathers the senders of matching answers until enough have
// come or the time is up. Silence is no failure: once the request is out the result is
// SNMP_CLASS_SUCCESS, even with nothing added to the collection. The lock is held for the whole
// wait, so another thread's send_raw_data on this session blocks until the discovery ends.
int Snmp::broadcast_discovery_ipx(SnmpCollection<GenAddress>& addresses, int timeoutSeconds,
                                  const IpxSockAddress& address, snmp_version version,
                                  const OctetStr* community) {
    int status = SNMP_CLASS_SUCCESS;
    const SnmpLayer::DiscoveryProbe probe(version, community, takeRequestId(), status);
    if (status != SNMP_CLASS_SUCCESS)
        return status;
    std::lock_guard<std::mutex> object(lock_);
    const SnmpMessage& request = probe.request();
    if (ipxSocket_ == kNoSocket ||
        SnmpLayer::sendIpx(ipxSocket_, request.data(), request.len(), address) != 0)
        return SNMP_CLASS_TL_FAILED;
    // Fixed once, after the send, so that datagrams which match nothing do not start the wait
    // anew.
    const auto deadline = SnmpLayer::discoveryDeadline(timeoutSeconds);
    const size_t awaited = SnmpLayer::takeAnswersAwaited();
    size_t answers = 0;
    while (!SnmpLayer::allAnswered(answers, awaited) && SnmpLayer::waitReadable(ipxSocket_, deadline)) {
        Pdu answer;
        IpxSockAddress from;
        OctetStr engineId;
        const int received = receive_snmp_response_ipx(ipxSocket_, *this, answer, from, engineId, true);
        // An agent's error status still answers the request.
        if ((received == SNMP_CLASS_SUCCESS || received > 0) && probe.answeredBy(answer)) {
            addresses += GenAddress(from.get_printable());
            ++answers;
        }
    }
    return SNMP_CLASS_SUCCESS;
}

// Reads one datagram from the socket and, if asked to, decodes it into pdu. The result is a
// failure status or, after decoding, the PDU's own error status. A positive result can therefore
// also be a status of the SNMPv3 decoding, such as 1404, with pdu left unfilled; the discovery
// checks the PDU against its probe as well.
int receive_snmp_response_ipx(uintptr_t socket, Snmp&, Pdu& pdu, IpxSockAddress& from, OctetStr& engineId,
                              bool process) {
    SOCKADDR_IPX own{};
    int length = sizeof own;
    // The address itself is not used further on. The call turns away a handle that is not a bound
    // socket before anything is read from it.
    if (getsockname(static_cast<SOCKET>(socket), reinterpret_cast<sockaddr*>(&own), &length) != 0)
        return SNMP_CLASS_TL_FAILED;
    std::vector<uint8_t> datagram(SnmpLayer::kIpxReceiveSize);
    const int received = SnmpLayer::receiveIpx(socket, datagram.data(), datagram.size(), from);
    if (received <= 0)
        return SNMP_CLASS_TL_FAILED;
    // Without processing, the datagram is still taken off the socket and its sender reported, but
    // pdu and engineId stay as the caller passed them.
    if (!process)
        return SNMP_CLASS_SUCCESS;
    SnmpMessage message;
    if (message.load(datagram.data(), static_cast<size_t>(received)) != SNMP_CLASS_SUCCESS)
        return SNMP_CLASS_ERROR;
    snmp_version version = version1;
    if (message.is_v3_message()) {
        OctetStr securityName;
        int securityModel = 0;
        if (int status = message.unloadv3(pdu, version, engineId, securityName, securityModel);
            status != SNMP_CLASS_SUCCESS)
            return status;
        // Kept under the sender's printable address. A message without an engine ID must not
        // replace one learned earlier, hence the length check.
        if (engineId.len())
            SnmpLayer::rememberEngineId(from.get_printable(), engineId);
    } else {
        OctetStr community;
        if (message.unloadIPX(pdu, community, version) != SNMP_CLASS_SUCCESS)
            return SNMP_CLASS_ERROR;
    }
    return pdu.get_error_status();
}
