// The texts a discovery takes from an answering agent's printable address: the host it queries
// for each transport ("192.0.2.1/161" gives "192.0.2.1", "[fe80::1%eth0]/161" "fe80::1%eth0",
// "0000000a-0080c7000010/36879" "0000000a:0080c7000010"), and a host without its zone.
#pragma once
#include <string>

namespace Qvist {

std::string withoutPort(const std::string& printable);
std::string ipv6AnswerHost(const std::string& printable);
std::string ipxAnswerHost(const std::string& printable);
std::string withoutZone(const std::string& host);

} // namespace Qvist
