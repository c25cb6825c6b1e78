// The IPX members of Snmp: binding the IPX socket, raw sends, the broadcast discovery, and the
// receive routine for one answer.
#include "core/WinCrt.h"
#include "qvplatform.h"
#include "snmp/IpxTransport.h"
#include "snmp/NetSnmp.h"
#include "snmp/Snmp.h"
#include "snmp/SnmpDefaults.h"
#include "snmp/SnmpMessage.h"
#include "winsock2.h"
#include "wsipx.h"

#include <sys/select.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr uintptr_t kNoSocket = ~static_cast<uintptr_t>(0);

// The fixed SNMPv3 engine-discovery probe: message id 65536, reportable without
// authentication or privacy, user-based security with every parameter empty, and a GET
// (request id 13350) without bindings.
constexpr uint8_t kV3Probe[60] = {0x30, 0x3A, 0x02, 0x01, 0x03, 0x30, 0x0F, 0x02, 0x03, 0x01, 0x00, 0x00,
                                  0x02, 0x02, 0x10, 0x00, 0x04, 0x01, 0x04, 0x02, 0x01, 0x03, 0x04, 0x10,
                                  0x30, 0x0E, 0x04, 0x00, 0x02, 0x01, 0x00, 0x02, 0x01, 0x00, 0x04, 0x00,
                                  0x04, 0x00, 0x04, 0x00, 0x30, 0x12, 0x04, 0x00, 0x04, 0x00, 0xA0, 0x0C,
                                  0x02, 0x02, 0x34, 0x26, 0x02, 0x01, 0x00, 0x02, 0x01, 0x00, 0x30, 0x00};
constexpr int32_t kV3ProbeMessageId = 65536;
constexpr int32_t kV3ProbeRequestId = 13350;

// prtGeneralPrinterName of the first printer: what an SNMPv1/v2c discovery asks.
const char kPrinterName[] = "1.3.6.1.2.1.43.5.1.1.16.1";

// The first request id of a session: 1000 plus a pseudo-random number below 31766.
int32_t firstRequestId() {
    return 1000 + Qvist::WinCrt::rand() % 31766;
}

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

// Whether a decoded answer is one to the discovery's request.
bool answersRequest(const Pdu& answer, snmp_version version, int32_t requestId) {
    if (answer.get_type() != sNMP_PDU_RESPONSE && answer.get_type() != sNMP_PDU_REPORT)
        return false;
    if (version == version3)
        return answer.get_message_id() == kV3ProbeMessageId || answer.get_request_id() == kV3ProbeRequestId;
    return answer.get_request_id() == requestId;
}

// Waits until the socket is readable or the deadline passes.
bool readable(uintptr_t socket, std::chrono::steady_clock::time_point deadline) {
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        fd_set set;
        FD_ZERO(&set);
        FD_SET(static_cast<int>(socket), &set);
        timeval wait{static_cast<time_t>(left.count() / 1000000),
                     static_cast<suseconds_t>(left.count() % 1000000)};
        const int ready = select(static_cast<int>(socket) + 1, &set, nullptr, nullptr, &wait);
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

} // namespace

Snmp::Snmp(int& status, const IpxSockAddress& address) : Snmp(status) {
    ipx_ = true;
    const IpxAddress local =
        address.valid() ? static_cast<const IpxAddress&>(address) : IpxAddress("00000000:000000000000");
    const unsigned short socket =
        address.valid() && address.get_socket() != 0 ? address.get_socket() : IpxSockAddress::kSnmpSocket;
    init(status, local, socket);
}

void Snmp::init(int& status, const IpxAddress& address, unsigned short socket) {
    {
        std::lock_guard<std::mutex> object(lock_);
        nextRequestId_ = firstRequestId();
    }
    const SOCKET s = ::socket(AF_IPX, SOCK_DGRAM, NSPROTO_IPX);
    if (s == INVALID_SOCKET) {
        status = SNMP_CLASS_INTERNAL_ERROR;
        return;
    }
    ipxSocket_ = s;
    SOCKADDR_IPX local{};
    local.sa_family = AF_IPX;
    const uint32_t network = htonl(address.get_network());
    std::memcpy(local.sa_netnum, &network, 4);
    std::memcpy(local.sa_nodenum, address.get_node().data(), 6);
    local.sa_socket = htons(socket);
    status = bind(s, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0
                 ? SNMP_CLASS_SUCCESS
                 : statusOfBindError(WSAGetLastError());
    const BOOL on = TRUE;
    setsockopt(s, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on), sizeof on);
}

int Snmp::send_raw_data(unsigned char* data, size_t len, IpxAddress& address, int socket) {
    std::lock_guard<std::mutex> object(lock_);
    const auto* withSocket = dynamic_cast<const IpxSockAddress*>(&address);
    const IpxSockAddress to = withSocket ? *withSocket : IpxSockAddress(address, IpxSockAddress::kSnmpSocket);
    const uintptr_t from = socket >= 1 ? static_cast<uintptr_t>(socket) : ipxSocket_;
    if (from == kNoSocket)
        return -1;
    return SnmpLayer::sendIpx(from, data, len, to);
}

int Snmp::broadcast_discovery_ipx(SnmpCollection<GenAddress>& addresses, int timeoutSeconds,
                                  const IpxSockAddress& address, snmp_version version,
                                  const OctetStr* community) {
    SnmpMessage request;
    int32_t requestId = kV3ProbeRequestId;
    if (version == version3) {
        if (int status = request.load(kV3Probe, sizeof kV3Probe); status != SNMP_CLASS_SUCCESS)
            return status;
    } else {
        Pdu get{Vb(Oid(kPrinterName))};
        get.set_type(sNMP_PDU_GET);
        {
            std::lock_guard<std::mutex> object(lock_);
            requestId = nextRequestId_++;
        }
        get.set_request_id(requestId);
        const OctetStr readCommunity = community ? *community : OctetStr(SnmpDefaults::readCommunity());
        if (int status = request.load(get, readCommunity, version); status != SNMP_CLASS_SUCCESS)
            return status;
    }

    std::lock_guard<std::mutex> object(lock_);
    if (ipxSocket_ == kNoSocket ||
        SnmpLayer::sendIpx(ipxSocket_, request.data(), request.len(), address) != 0)
        return SNMP_CLASS_TL_FAILED;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(QvPlatform::scaledTimeout(
                                               static_cast<uint32_t>(std::max(timeoutSeconds, 0)) * 1000u));
    while (readable(ipxSocket_, deadline)) {
        Pdu answer;
        IpxSockAddress from;
        OctetStr engineId;
        const int status = receive_snmp_response_ipx(ipxSocket_, *this, answer, from, engineId, true);
        // An agent's error status still answers the request.
        if ((status == SNMP_CLASS_SUCCESS || status > 0) && answersRequest(answer, version, requestId))
            addresses += GenAddress(from.get_printable());
    }
    return SNMP_CLASS_SUCCESS;
}

int receive_snmp_response_ipx(uintptr_t socket, Snmp&, Pdu& pdu, IpxSockAddress& from, OctetStr& engineId,
                              bool process) {
    SOCKADDR_IPX own{};
    int length = sizeof own;
    if (getsockname(static_cast<SOCKET>(socket), reinterpret_cast<sockaddr*>(&own), &length) != 0)
        return SNMP_CLASS_TL_FAILED;
    std::vector<uint8_t> datagram(SnmpLayer::kIpxReceiveSize);
    const int received = SnmpLayer::receiveIpx(socket, datagram.data(), datagram.size(), from);
    if (received <= 0)
        return SNMP_CLASS_TL_FAILED;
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
        if (engineId.len())
            SnmpLayer::rememberEngineId(from.get_printable(), engineId);
    } else {
        OctetStr community;
        if (message.unloadIPX(pdu, community, version) != SNMP_CLASS_SUCCESS)
            return SNMP_CLASS_ERROR;
    }
    return pdu.get_error_status();
}
