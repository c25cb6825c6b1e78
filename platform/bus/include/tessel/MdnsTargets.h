// Where the bus's "mDNS" interface sends its queries: a process setting of the bus core, so that
// tests and the demo point the queries at a responder of their own. A multicast address is sent
// to on every interface of the machine that carries multicast; any other address directly.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace TesselControl {

struct MdnsTargets {
    std::vector<std::string> addresses{"224.0.0.251", "ff02::fb"};
    uint16_t port = 5353;
};

MdnsTargets mdnsTargets();
void setMdnsTargets(const MdnsTargets& targets);

} // namespace TesselControl
