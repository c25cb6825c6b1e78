/*
 * Splits the text at its first slash, checks the socket number, then leaves the rest to
 * IpxAddress::parse; without a slash the default socket stands.
 */
#include "snmp/IpxSockAddress.h"

#include <charconv>

IpxSockAddress::IpxSockAddress(const std::string& text) {
    const size_t slash = text.find('/');
    if (slash != std::string::npos) {
        const char* begin = text.data() + slash + 1;
        const char* end = text.data() + text.size();
        unsigned value = 0;
        auto [at, error] = std::from_chars(begin, end, value);
        // The number must fill the rest of the text: "/", "/12x" and "/65536" each leave the whole
        // address invalid, not just the socket.
        if (begin == end || error != std::errc() || at != end || value > 65535)
            return;
        if (!parse(text.substr(0, slash)))
            return;
        socket_ = static_cast<uint16_t>(value);
        hasSocket_ = true;
        return;
    }
    parse(text);
}

std::string IpxSockAddress::get_printable() const {
    std::string out = IpxAddress::get_printable();
    if (out.empty())
        return out;
    // Index 8 is the colon that follows the eight network digits.
    out[8] = '-';
    return out + "/" + std::to_string(socket_);
}

bool isIpxAddressText(const std::string& text) {
    return IpxSockAddress(text).valid();
}
