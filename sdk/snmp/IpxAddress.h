// An IPX address: a 4-byte network number and a 6-byte node number, read from
// "NNNNNNNN:HHHHHHHHHHHH" in hexadecimal of either case (a "-" or "." may stand for the ":")
// and written as "nnnnnnnn:hhhhhhhhhhhh" in lower case.
#pragma once
#include <array>
#include <cstdint>
#include <string>

class IpxAddress {
public:
    using Node = std::array<uint8_t, 6>;

    IpxAddress() = default;
    IpxAddress(uint32_t network, const Node& node) : network_(network), node_(node), valid_(true) {}
    explicit IpxAddress(const std::string& text);
    virtual ~IpxAddress() = default;
    IpxAddress(const IpxAddress&) = default;
    IpxAddress& operator=(const IpxAddress&) = default;

    bool valid() const { return valid_; }
    uint32_t get_network() const { return network_; }
    const Node& get_node() const { return node_; }
    // Empty when not valid.
    virtual std::string get_printable() const;

protected:
    // Reads the 21 characters of network, separator and node; false when they are not.
    bool parse(const std::string& text);

private:
    uint32_t network_ = 0;
    Node node_{};
    bool valid_ = false;
};
