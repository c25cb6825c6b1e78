// Any datagram and sender text through what a network discovery does with an answer: the
// datagram decoded and matched to the SNMPv1 and the SNMPv3 discovery request, the sender read
// as a UDP and an IPX address and cut to the host each phase queries, compared as an address
// and written in its full IPv6 form. The input is the datagram, a NUL, and the sender's text.
#include "DevLocalDiscovery.h"
#include "DiscoveryAnswers.h"
#include "snmp/DiscoveryProbe.h"
#include "snmp/IpAddress.h"
#include "snmp/IpxSockAddress.h"
#include "snmp/UdpAddress.h"
#include "testing/PlatformRoot.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

struct Setup {
    QvTesting::PlatformRoot root; // net-snmp's persistent folder lives under it
    Qvist::DevLocalDiscovery discovery{nullptr, {}, nullptr};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup* setup = new Setup;
    const auto* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t datagram = nul ? static_cast<size_t>(nul - data) : size;
    const std::string sender =
        nul ? std::string(reinterpret_cast<const char*>(nul + 1), size - datagram - 1) : "";

    OctetStr engineId;
    const OctetStr community("public");
    for (snmp_version version : {version1, version3}) {
        int status = 0;
        const SnmpLayer::DiscoveryProbe probe(version, &community, 4711, status);
        probe.answeredBy(data, datagram, engineId);
    }

    const UdpAddress udp(sender);
    const std::string host4 = Qvist::withoutPort(udp.get_printable());
    const std::string host6 = Qvist::ipv6AnswerHost(udp.get_printable());
    const IpAddress v4(host4);
    const IpAddress v6(Qvist::withoutZone(host6));
    Qvist::DevLocalDiscovery::isAddressLessOrEqual(v4, IpAddress("10.77.1.20"));
    char full[40];
    setup->discovery.expandIPv6Address(host6.c_str(), full);
    setup->discovery.expandIPv6Address(sender.c_str(), full);
    Qvist::ipxAnswerHost(IpxSockAddress(sender).get_printable());
    Qvist::ipxAnswerHost(sender);
    return 0;
}
