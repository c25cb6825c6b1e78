// The checks of typed printer addresses, shared by the manual selection and the discovery
// settings: dotted-decimal IPv4, colon-form IPv6, an IPX network and node, and IPv4 and IPv6
// ranges whose From lies strictly below their To. Each is a plain yes or no.
#pragma once
#include <string>

namespace Qvist {

bool isValidIPv4Address(const std::wstring& text);
bool isValidIPv6Address(const std::wstring& text);
bool isValidIPXAddress(const std::wstring& network, const std::wstring& node);
// Both ends read in decimal, field by field, as isValidIPv4Address accepts them ("010.0.0.1" is
// 10.0.0.1); 0.0.0.0 and 255.255.255.255 are no end of a range.
bool isValidIPv4Range(const std::wstring& from, const std::wstring& to);
bool isValidIPv6Range(const std::wstring& from, const std::wstring& to);

} // namespace Qvist
