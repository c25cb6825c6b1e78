#include "testing/BroadcastRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace QvTesting {

namespace {

sockaddr_in ipv4(const std::string& address, uint16_t port) {
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_port = htons(port);
    if (inet_pton(AF_INET, address.c_str(), &socketAddress.sin_addr) != 1)
        throw std::invalid_argument("BroadcastRelay: not an IPv4 address: " + address);
    return socketAddress;
}

} // namespace

BroadcastRelay::BroadcastRelay(const std::string& listen, uint16_t port, std::vector<std::string> devices,
                               std::chrono::milliseconds wait)
    : port_(port), devices_(std::move(devices)), wait_(wait) {
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in at = ipv4(listen, port);
    if (fd_ < 0 || bind(fd_, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) {
        if (fd_ >= 0)
            close(fd_);
        throw std::runtime_error("BroadcastRelay: cannot listen on " + listen);
    }
    thread_ = std::thread([this] { serve(); });
}

BroadcastRelay::~BroadcastRelay() {
    stop_ = true;
    thread_.join();
    close(fd_);
}

void BroadcastRelay::serve() {
    std::vector<uint8_t> datagram(65535);
    while (!stop_) {
        pollfd ready{fd_, POLLIN, 0};
        if (poll(&ready, 1, 20) <= 0)
            continue;
        sockaddr_storage sender{};
        socklen_t length = sizeof sender;
        const ssize_t size =
            recvfrom(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&sender), &length);
        if (size <= 0)
            continue;
        ++datagrams_;
        relay({datagram.begin(), datagram.begin() + size}, &sender, length);
    }
}

void BroadcastRelay::relay(const std::vector<uint8_t>& request, const void* sender, unsigned senderLength) {
    for (const std::string& device : devices_) {
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const sockaddr_in from = ipv4(device, 0);
        const sockaddr_in agent = ipv4(device, port_);
        if (fd < 0)
            continue;
        if (bind(fd, reinterpret_cast<const sockaddr*>(&from), sizeof from) == 0 &&
            sendto(fd, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&agent),
                   sizeof agent) >= 0) {
            pollfd ready{fd, POLLIN, 0};
            std::vector<uint8_t> answer(65535);
            if (poll(&ready, 1, static_cast<int>(wait_.count())) > 0) {
                const ssize_t size = recv(fd, answer.data(), answer.size(), 0);
                if (size > 0)
                    sendto(fd, answer.data(), static_cast<size_t>(size), 0,
                           static_cast<const sockaddr*>(sender), senderLength);
            }
        }
        close(fd);
    }
}

} // namespace QvTesting
