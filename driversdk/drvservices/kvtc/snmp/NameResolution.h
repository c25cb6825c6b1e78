// Host names to numeric addresses through the socket library's resolver, bound once per process
// (getaddrinfo, getnameinfo and freeaddrinfo from "ws2_32.dll", else from "wship6.dll", else an
// IPv4-only fallback on gethostbyname), and the two socket tests of the port lookups.
#pragma once
#include <string>

namespace Qvist {

// The numeric address of a name (the last of its addresses that converts): true with `numeric`
// set, false (`numeric` unchanged, the resolver's status as the thread's socket error) when the
// name does not resolve or no address converts.
bool GetControllerIpByName(const std::wstring& name, std::wstring& numeric);
// The same into a caller's buffer of 260 wide characters; false for a null name.
bool GetControllerIpByName(const wchar_t* name, wchar_t* out);
// Whether an SNMP session can be opened (over IPv6 for an IPv6 text) and the name resolves;
// `scratch` (260 wide characters) receives the address.
bool IsReachableName(const std::wstring& name, wchar_t* scratch);
// Whether an IPX datagram socket can be made (it is closed again at once).
bool IsIPXSupported();

} // namespace Qvist
