// The Standard TCP/IP port monitor's port record (version 1, 964 bytes) for a raw port at 9100
// with SNMP on: written byte by byte, little-endian, each text at most its field's width less
// one so that it ends in its terminator. An IPv6 address goes whole into the host address; the
// IPv4-only address field is left empty or takes as much of it as fits, as the caller says.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Qvist {

inline constexpr size_t kPortDataSize = 964;

// What the IPv4-only address field holds for an IPv6 address.
enum class IPv6AddressField { kEmpty, kCut };

std::vector<uint8_t> portData1(const std::wstring& portName, const std::wstring& address, bool ipv6,
                               const std::wstring& community, IPv6AddressField ipv6Field);

} // namespace Qvist
