// An IPX address with its socket: "NNNNNNNN:HHHHHHHHHHHH" (network and node in hexadecimal; a
// "-" or "." may stand for the ":"), optionally followed by "/socket" in decimal.
#pragma once
#include <cstdint>
#include <string>

class IpxSockAddress {
public:
    // The socket RFC 1420 assigns to SNMP over IPX (0x900F).
    static constexpr uint16_t kSnmpSocket = 36879;

    IpxSockAddress() = default;
    explicit IpxSockAddress(const std::string& text);

    bool valid() const { return !network_.empty(); }
    bool hasSocket() const { return hasSocket_; }
    uint16_t get_socket() const { return socket_; }
    // "NNNNNNNN:HHHHHHHHHHHH/socket" in upper case; empty when not valid.
    std::string get_printable() const;

private:
    std::string network_;
    std::string node_;
    uint16_t socket_ = kSnmpSocket;
    bool hasSocket_ = false;
};

// Whether a text is an IPX address, with or without a socket.
bool isIpxAddressText(const std::string& text);
