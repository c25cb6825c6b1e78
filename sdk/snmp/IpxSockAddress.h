// An IPX address with its socket: an IPX address text optionally followed by "/socket" in
// decimal, written as "nnnnnnnn-hhhhhhhhhhhh/socket" in lower case.
#pragma once
#include "snmp/IpxAddress.h"

#include <cstdint>
#include <string>

class IpxSockAddress : public IpxAddress {
public:
    // The socket RFC 1420 assigns to SNMP over IPX (0x900F).
    static constexpr uint16_t kSnmpSocket = 36879;

    IpxSockAddress() = default;
    explicit IpxSockAddress(const std::string& text);
    IpxSockAddress(const IpxAddress& address, uint16_t socket)
        : IpxAddress(address), socket_(socket), hasSocket_(true) {}

    // Whether the text named a socket; one that named none has 36879.
    bool hasSocket() const { return hasSocket_; }
    uint16_t get_socket() const { return socket_; }
    std::string get_printable() const override;

private:
    uint16_t socket_ = kSnmpSocket;
    bool hasSocket_ = false;
};

// Whether a text is an IPX address, with or without a socket.
bool isIpxAddressText(const std::string& text);
