// How print tickets write the image-quality adjustment levels: the four lowest negative levels
// as the bytes of their two's complement ("-1" is "FF" down to "-4", "FC"); every other text,
// zero, the positive levels and those below -4 included, stands as it is.
#pragma once
#include <string>

namespace Qvist {

std::string encodeTicketLevel(const std::string& level);
std::string decodeTicketLevel(const std::string& ticketText);

} // namespace Qvist
