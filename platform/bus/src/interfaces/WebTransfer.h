// One read of an http or https address as the bus core hands it to its web library: a library of
// its own, loaded at the first read, so that a process that reads nothing from the web loads
// neither libcurl nor the libraries libcurl brings.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace TesselBus {

struct WebTransfer {
    std::string address;
    size_t limit = 0;                                  // the largest body taken
    std::function<void(const char*, size_t)> sink;     // the body's bytes as they come
    std::function<void()> restart;                     // before each request (a redirect's too)
    std::function<std::vector<std::string>()> trusted; // PEM files trusted beside the system's store
};

// The web library's entry point, exported under the name below: reads the address into the sink,
// following redirects within the same scheme, host and port; TesselException naming the fault.
using WebTransferFunction = void (*)(const WebTransfer&);
inline constexpr const char* kWebTransferEntry = "tesselWebTransfer";

} // namespace TesselBus
