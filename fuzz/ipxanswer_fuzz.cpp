// Any bytes as a datagram reaching an IPX SNMP session: read by the IPX receive routine once as
// it is (without decoding) and once decoded, as a discovery or a request would. Each ends as an
// answer or a refused datagram, never as a crash.
#include "qvplatform/Ipx.h"
#include "snmp/Snmp.h"
#include "testing/PlatformRoot.h"
#include "winsock2.h"
#include "wsipx.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint32_t kNetwork = 0x0000000A;
constexpr QvPlatform::Ipx::Node kLocal{0x00, 0x80, 0xC7, 0x00, 0x00, 0x01};

struct Setup {
    QvTesting::PlatformRoot root; // net-snmp's persistent folder lives under it
    int status = 0;
    Snmp* session = nullptr;
    SOCKET sender = INVALID_SOCKET;
    SOCKADDR_IPX to{};

    Setup() {
        QvPlatform::Ipx::addNetwork(kNetwork, kLocal);
        session = new Snmp(status, IpxSockAddress("0000000a:0080c7000001/36879"));
        sender = socket(AF_IPX, SOCK_DGRAM, NSPROTO_IPX);
        to.sa_family = AF_IPX;
        const uint32_t network = htonl(kNetwork);
        std::memcpy(to.sa_netnum, &network, 4);
        std::memcpy(to.sa_nodenum, kLocal.data(), 6);
        to.sa_socket = htons(IpxSockAddress::kSnmpSocket);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup* setup = new Setup;
    // The network carries at most 4096 bytes in one datagram.
    const int length = static_cast<int>(std::min<size_t>(size, 4096));
    for (bool process : {false, true}) {
        if (sendto(setup->sender, reinterpret_cast<const char*>(data), length, 0,
                   reinterpret_cast<const sockaddr*>(&setup->to), sizeof setup->to) != length)
            return 0;
        Pdu pdu;
        IpxSockAddress from;
        OctetStr engineId;
        receive_snmp_response_ipx(setup->session->get_ipx_socket(), *setup->session, pdu, from, engineId,
                                  process);
        for (const Vb& vb : pdu.vbs())
            vb.get_oid().get_printable();
        from.get_printable();
    }
    return 0;
}
