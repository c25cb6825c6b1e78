/*
 * Reads a fixed 21-character text into a network number and node bytes, and prints them back with
 * a colon whichever separator was read.
 */
#include "snmp/IpxAddress.h"

#include "qvplatform/Text.h"

IpxAddress::IpxAddress(const std::string& text) {
    parse(text);
}

bool IpxAddress::parse(const std::string& text) {
    if (text.size() != 21 || (text[8] != ':' && text[8] != '-' && text[8] != '.'))
        return false;
    uint32_t network = 0;
    Node node{};
    for (size_t i = 0; i < 21; ++i) {
        if (i == 8)
            continue;
        const int digit = QvPlatform::hexDigit(text[i]);
        if (digit < 0)
            return false;
        // Two digits share each node byte: characters 9 and 10 both index node[0], so "1b" becomes
        // (1 << 4) | 11, or 0x1b.
        if (i < 8)
            network = (network << 4) | static_cast<uint32_t>(digit);
        else
            node[(i - 9) / 2] = static_cast<uint8_t>((node[(i - 9) / 2] << 4) | digit);
    }
    // Members change only after every digit has passed, so a failed parse leaves the address as it
    // was.
    network_ = network;
    node_ = node;
    valid_ = true;
    return true;
}

std::string IpxAddress::get_printable() const {
    if (!valid_)
        return {};
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8)
        QvPlatform::appendHexByte(out, static_cast<uint8_t>(network_ >> shift), false);
    out += ':';
    for (uint8_t byte : node_)
        QvPlatform::appendHexByte(out, byte, false);
    return out;
}
