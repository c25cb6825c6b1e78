// The bus's "mDNS" interface: "start" sends a PTR query for a service type to the mDNS targets
// (on every interface of the machine that carries multicast) and reads the answers on a thread
// of its own, which raises one "mDNS.Data" event in the interface's session per answering
// packet: {"IPv4Address" or "IPv6Address": the packet's source, "Answers": [{"Type", "Name",
// "RDATA"}]}. "stop" (or the interface going) ends the reading.
#pragma once
#include "tessel/ITessel.h"
#include "tessel/Json.h"

#include <sys/socket.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TesselBus {

class MdnsBrowser : public ITessel {
public:
    // {"SessionId": the session the events are raised in}.
    explicit MdnsBrowser(const TesselCore::json& options);
    ~MdnsBrowser() override;

    // Starts browsing for the type (a browse under way stops first); throws when no socket can
    // be opened.
    TesselCore::json start(const TesselCore::json& serviceType);
    TesselCore::json stop();

private:
    void halt();
    void read(std::vector<int> sockets, int wake);
    void raise(const uint8_t* packet, size_t size, const sockaddr_storage& from);

    std::string sessionId_;
    std::mutex lock_;
    std::thread reader_;
    std::vector<int> sockets_;
    int wake_[2] = {-1, -1};
};

} // namespace TesselBus
