// Process settings of the SNMP layer: the read community a request uses when its caller gives
// none (the read side of the driver's default write community; the customary SNMPv1/v2c read
// community unless the process sets another).
#pragma once
#include <string>

namespace SnmpDefaults {

std::string readCommunity();
void setReadCommunity(const std::string& community);

} // namespace SnmpDefaults
