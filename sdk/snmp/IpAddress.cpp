/*
 * Turns numeric text into octets, trying strict decimal IPv4 fields first and handing anything
 * else to inet_pton as IPv6, so length_ ends as 4, 16 or 0.
 */
#include "snmp/IpAddress.h"

#include <arpa/inet.h>

#include <cstring>

std::optional<std::array<uint8_t, 4>> IpAddress::parseDottedDecimal(const std::string& text) {
    std::array<uint8_t, 4> octets{};
    size_t at = 0;
    for (size_t field = 0; field < octets.size(); ++field) {
        if (field > 0) {
            if (at >= text.size() || text[at] != '.')
                return std::nullopt;
            ++at;
        }
        unsigned value = 0;
        size_t digits = 0;
        // Stopping after a fourth digit keeps value at 9999 or less, so it cannot overflow; "0010"
        // reads four digits and is then refused by digits > 3.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 4) {
            value = value * 10 + static_cast<unsigned>(text[at] - '0');
            ++at;
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255)
            return std::nullopt;
        octets[field] = static_cast<uint8_t>(value);
    }
    if (at != text.size())
        return std::nullopt;
    return octets;
}

IpAddress::IpAddress(const std::string& text) {
    if (auto v4 = parseDottedDecimal(text)) {
        std::memcpy(octets_.data(), v4->data(), 4);
        length_ = 4;
    } else if (inet_pton(AF_INET6, text.c_str(), octets_.data()) == 1) {
        length_ = 16;
    }
}

int tap_inet_pton(int family, const char* text, void* out) {
    return text ? inet_pton(family, text, out) : 0;
}
