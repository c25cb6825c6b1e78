// A small mDNS responder for tests and the demo: it answers each PTR query for its service type
// with the packets its script gives, each a response whose answers are PTR records naming the
// given service instances ("Office Fennick Server 2" for "Office Fennick Server 2._http._tcp.local"),
// sent back to the asking address. It either listens on port 5353 of every address of the
// calling thread's network namespace, joined to 224.0.0.251 and ff02::fb on its interfaces
// (run it inside a device of a test's own network), or on a free port of 127.0.0.1. Runs on its
// own thread until destroyed.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace QvTesting {

class MdnsResponder {
public:
    // The instance labels of one answering packet, in order.
    using Packet = std::vector<std::string>;

    enum class Listen { Multicast, Loopback };

    MdnsResponder(Listen where, std::vector<Packet> packets, std::string serviceType = "_http._tcp.local");
    ~MdnsResponder();
    MdnsResponder(const MdnsResponder&) = delete;
    MdnsResponder& operator=(const MdnsResponder&) = delete;

    uint16_t port() const { return port_; }
    // The queries answered so far.
    int answered() const { return answered_.load(); }

    // The response a query gets: one PTR answer per instance, the type name written once and
    // pointed back to.
    static std::vector<uint8_t> response(const std::string& serviceType, const Packet& instances);

private:
    void serve();
    bool asksForType(const uint8_t* data, size_t size) const;

    std::vector<Packet> packets_;
    std::string serviceType_;
    std::vector<int> sockets_;
    int wake_[2] = {-1, -1};
    uint16_t port_ = 0;
    std::atomic<int> answered_{0};
    std::thread thread_;
};

} // namespace QvTesting
