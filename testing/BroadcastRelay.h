// Stands in for a loopback network's broadcast: listens on an address such as 127.255.255.255
// (where a datagram sent to the loopback broadcast address arrives) and hands each datagram on
// to each device address in turn at the same port, from a socket bound to that device address,
// then sends the device's answer back to the sender from there, so that every answer comes from
// its device's own address. Counts the datagrams it gets; runs on its own thread until destroyed.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace QvTesting {

class BroadcastRelay {
public:
    // `wait` is how long a device may take to answer before the next one is asked.
    BroadcastRelay(const std::string& listen, uint16_t port, std::vector<std::string> devices,
                   std::chrono::milliseconds wait = std::chrono::milliseconds(400));
    ~BroadcastRelay();
    BroadcastRelay(const BroadcastRelay&) = delete;
    BroadcastRelay& operator=(const BroadcastRelay&) = delete;

    int datagrams() const { return datagrams_.load(); }

private:
    void serve();
    void relay(const std::vector<uint8_t>& request, const void* sender, unsigned senderLength);

    int fd_ = -1;
    uint16_t port_;
    std::vector<std::string> devices_;
    std::chrono::milliseconds wait_;
    std::atomic<bool> stop_{false};
    std::atomic<int> datagrams_{0};
    std::thread thread_;
};

} // namespace QvTesting
