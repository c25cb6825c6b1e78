// An SNMP octet string: bytes that may hold NULs, compared and copied as bytes. Engine IDs are
// octet strings too, kept as their bytes (how one is printed is the caller's choice).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class OctetStr {
public:
    OctetStr() = default;
    explicit OctetStr(const std::string& text) : bytes_(text.begin(), text.end()) {}
    OctetStr(const uint8_t* data, size_t size) : bytes_(data, data + size) {}
    explicit OctetStr(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    size_t len() const { return bytes_.size(); }
    const uint8_t* data() const { return bytes_.data(); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    // Two lower-case hexadecimal digits per byte.
    std::string get_printable_hex() const;

    // The bytes as a string (for keys).
    std::string str() const { return std::string(bytes_.begin(), bytes_.end()); }
    friend bool operator==(const OctetStr&, const OctetStr&) = default;

private:
    std::vector<uint8_t> bytes_;
};
