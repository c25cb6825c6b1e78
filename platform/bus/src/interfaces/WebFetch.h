// Reading an http or https address for the web resolver: certificates are checked against the
// system's store and the certificates the test control trusts, a redirect is followed only
// within the same scheme, host and port, and a body past the limit is refused.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace TesselBus {

// The largest body a resource read takes.
inline constexpr size_t kMaxWebBodyBytes = 16u << 20;
// Redirects followed before the read fails.
inline constexpr int kMaxRedirects = 5;

// The body of a successful answer (2xx); TesselException naming the fault otherwise.
std::string fetchWeb(const std::string& address);
// Writes the body of a successful answer to the host file `target` (made or replaced), at most
// `maxBytes` of it; a longer body, or one cut short of its announced length, fails and leaves
// the file incomplete for the caller to remove.
void fetchWebToFile(const std::string& address, const std::string& target, size_t maxBytes);

} // namespace TesselBus
