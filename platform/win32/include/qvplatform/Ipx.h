// Test control of the IPX network the socket stand-in offers in place of the IPX protocol,
// which Linux does not have. This machine joins the networks a test declares, with a node
// number on each; IPX datagram sockets bind to them (network 0 and node 0 stand for this
// machine's first network and its node there, socket 0 for a free socket from 0x4000) and send
// to any node of a declared network, node FFFFFFFFFFFF reaching every socket of the network
// bound to the datagram's socket number. Remote nodes are relays: each hands what reaches its
// socket on to a UDP peer on 127.0.0.1 and sends every answer back to the sender, as often as
// the test asks. Network numbers and socket numbers travel in network byte order; a wrong
// order names a network or socket nobody has. Without a declared network no IPX socket can be
// made (WSAEAFNOSUPPORT), as on a machine without the protocol.
#pragma once
#include "wsipx.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace QvPlatform::Ipx {

using Node = std::array<uint8_t, 6>;
inline constexpr Node kBroadcastNode{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

struct Address {
    uint32_t network = 0;
    Node node{};
    uint16_t socket = 0;
    friend bool operator==(const Address&, const Address&) = default;
};

struct Datagram {
    Address from;
    Address to;
    std::vector<uint8_t> bytes;
};

// This machine joins `network` as `localNode`; the first network declared is the one that
// network 0 stands for.
void addNetwork(uint32_t network, const Node& localNode);
// A remote node at `at` (its network declared first) relaying to 127.0.0.1:`udpPort`; each
// answer goes back `copies` times.
void addRelay(const Address& at, uint16_t udpPort, int copies = 1);
// Every bind fails with the Windows socket error `error` (WSAEADDRINUSE, WSAENOBUFS, ...)
// until this is called with 0.
void failBinds(int error);
// The addresses binds asked for, as the callers gave them (before 0 is resolved).
std::vector<Address> bindRequests();
// Every datagram sent so far, in order, from its (resolved) sender.
std::vector<Datagram> sent();
// The address a socket address holds (numbers read in network byte order), and the socket
// address of an address.
Address addressOf(const SOCKADDR_IPX& address);
SOCKADDR_IPX sockaddrOf(const Address& address);
// "nnnnnnnn:hhhhhhhhhhhh/socket" in lower-case hexadecimal, the socket in decimal.
std::string text(const Address& address);
// Stops the relays, forgets the networks, sockets, failures and records.
void reset();

} // namespace QvPlatform::Ipx
