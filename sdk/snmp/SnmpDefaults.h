// Process settings of the SNMP layer: the communities used when a caller gives none, the read
// community (the customary SNMPv1/v2c one) for reads such as an IPX discovery, and the write
// community (the customary one) that the driver takes for a printer without its own.
#pragma once
#include <string>

namespace SnmpDefaults {

std::string readCommunity();
void setReadCommunity(const std::string& community);
std::string writeCommunity();
void setWriteCommunity(const std::string& community);

} // namespace SnmpDefaults
