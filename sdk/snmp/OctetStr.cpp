/*
 * Writes the high half of each byte first, so 0x0a prints as "0a".
 */
#include "snmp/OctetStr.h"

std::string OctetStr::get_printable_hex() const {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes_.size() * 2);
    for (uint8_t b : bytes_) {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}
