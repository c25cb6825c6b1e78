// The textual forms of network addresses the port lookups recognise: dotted IPv4 texts, IPv6
// texts (a Windows IPv6 literal name too: the address with every ":" written as "-", then the
// reserved domain), Standard TCP/IP port names (an address with an optional "_" suffix),
// host-name-like texts and loopback addresses. Every test answers false for a text it cannot
// read.
#pragma once
#include <cstddef>
#include <string>

namespace Qvist {

// The domain Windows reserves for IPv6 literal names, with its leading dot.
inline constexpr wchar_t kIPv6LiteralSuffix[] = L".ipv6-literal.net";
// The wide characters of a caller's address buffer (MAX_PATH), the terminator included.
constexpr size_t kAddressBufferLength = 260;

// 1 to 4 dot-separated parts (empty parts skipped) of 1 to 3 decimal digits, each 0 to 255.
bool IsIpAddress(const std::wstring& text);
// An IPv6 address, or the IPv6 literal name of one (in any case).
bool IsIPV6Address(const std::wstring& text);
// 6 to 15 characters: up to an optional "_" (anything may follow it) decimal digits and exactly
// three dots, no run of more than 3 digits, no dot first or right after another.
bool IsDottedPortName(const std::wstring& text);
// 1 to 63 characters of letters, digits, "_", "-" and ".".
bool IsHostNameText(const std::wstring& text);
// 127.0.0.1 to 127.255.255.254, or "::1"; an IPv6 text that does not parse as it stands (a
// literal name) counts as loopback too.
bool IsLoopbackAddress(const std::wstring& text);
// Every "-" becomes ":".
void ConvertDashesToColons(std::wstring& text);

// Copies a text into a caller's buffer of kAddressBufferLength wide characters: at most 259 of
// them and the terminator.
void copyToAddressBuffer(const std::wstring& text, wchar_t* out);

} // namespace Qvist
