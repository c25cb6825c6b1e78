// The address of a device's web management pages: HTTP on port 8080 with the path and query
// "/?MAIN=DEVICE". The device address may come from settings a profile or an imported
// configuration set, so only an address that cannot change what the URL means is taken.
#pragma once
#include <optional>
#include <string>

namespace Qvist {

// "http://<address>:8080/?MAIN=DEVICE" for an IPv4 address or a host name of letters, digits,
// "." and "-"; "http://[<address>]:8080/?MAIN=DEVICE" for an IPv6 address, an IPv6 literal name
// (".ipv6-literal.net") written as the address it encodes; nothing for any other text.
std::optional<std::wstring> deviceWebPageUrl(const std::wstring& address);

} // namespace Qvist
