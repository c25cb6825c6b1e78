#include "snmp/IpxSockAddress.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

bool allHex(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

} // namespace

IpxSockAddress::IpxSockAddress(const std::string& text) {
    std::string address = text;
    uint16_t socket = kSnmpSocket;
    bool hasSocket = false;
    if (const size_t slash = address.find('/'); slash != std::string::npos) {
        const std::string number = address.substr(slash + 1);
        unsigned value = 0;
        auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (number.empty() || error != std::errc() || end != number.data() + number.size() || value > 65535)
            return;
        socket = static_cast<uint16_t>(value);
        hasSocket = true;
        address.resize(slash);
    }
    if (address.size() != 21 || (address[8] != ':' && address[8] != '-' && address[8] != '.'))
        return;
    const std::string network = address.substr(0, 8);
    const std::string node = address.substr(9);
    if (!allHex(network) || !allHex(node))
        return;
    network_ = upper(network);
    node_ = upper(node);
    socket_ = socket;
    hasSocket_ = hasSocket;
}

std::string IpxSockAddress::get_printable() const {
    return valid() ? network_ + ":" + node_ + "/" + std::to_string(socket_) : std::string();
}

bool isIpxAddressText(const std::string& text) {
    return IpxSockAddress(text).valid();
}
