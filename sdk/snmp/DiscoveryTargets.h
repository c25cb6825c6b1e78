// Where a network discovery sends its broadcasts and how long it waits for answers: a process
// setting of the SNMP layer (one for every library the process loads, like the agent port of the
// IPv4 and IPv6 targets, UdpAddress::defaultPort), so that tests and the demo point the
// broadcasts at loopback or at a network of their own.
#pragma once
#include <string>

namespace Qvist {

struct DiscoveryTargets {
    std::string ipv4 = "255.255.255.255";
    std::string ipv6 = "FF02::1";
    std::string ipx = "00000000-ffffffffffff/36879";
    int timeoutSeconds = 10;
};

DiscoveryTargets discoveryTargets();
void setDiscoveryTargets(const DiscoveryTargets& targets);

} // namespace Qvist
