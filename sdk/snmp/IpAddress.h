// An IP address without a port: four octets of IPv4 or sixteen of IPv6, read from numeric text.
// Dotted IPv4 text is read field by field in decimal, a leading zero included ("010.0.0.1" is
// 10.0.0.1), which is how the driver's address checks read what a user typed.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

class IpAddress {
public:
    IpAddress() = default;
    // An IPv4 dotted-decimal text or an IPv6 text (without zone); invalid otherwise.
    explicit IpAddress(const std::string& text);

    bool valid() const { return length_ != 0; }
    bool isIPv6() const { return length_ == 16; }
    // 4, 16, or 0 when not valid.
    int get_length() const { return length_; }
    // The octet at `index` (0 beyond the address).
    uint8_t operator[](int index) const {
        return index >= 0 && index < length_ ? octets_[static_cast<size_t>(index)] : 0;
    }
    const std::array<uint8_t, 16>& octets() const { return octets_; }

    // The four octets of exactly four decimal fields of one to three digits, each at most 255.
    static std::optional<std::array<uint8_t, 4>> parseDottedDecimal(const std::string& text);

private:
    std::array<uint8_t, 16> octets_{};
    int length_ = 0;
};

// The textual address conversion of the SNMP layer: 1 with the address in `out` (4 bytes for
// AF_INET, 16 for AF_INET6), 0 for text that is no address of the family, -1 for another family.
int tap_inet_pton(int family, const char* text, void* out);
