#include "kvtc/snmp/ComplementHexEncode.h"

#include "core/Scramble.h"

namespace Qvist {

std::string complementHexEncode(const std::string& text) {
    return Encrypt(text);
}

} // namespace Qvist
