// A network of a test's own. The calling thread (the test's) enters a new network namespace
// with loopback up and a bridge carrying 10.77.0.1/16 and the default routes; each device is a
// child process holding a namespace of its own, joined to the bridge by a veth pair whose inner
// end "eth0" carries the device's IPv4 address and its link-local IPv6 address. inDevice runs
// code with the calling thread in a device's namespace, so an agent started there (the agent
// fixture forks its snmpd from the calling thread) serves that device's addresses. Nothing sent
// inside reaches any other network. The destructor ends the children by their ids and takes
// the thread back to the namespace it came from; the links go with the namespaces.
#pragma once
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace QvTesting {

class NetworkNamespace {
public:
    static constexpr const char* kBridgeAddress = "10.77.0.1";

    // Whether a namespace can be made here; `why` says why not.
    static bool available(std::string& why);

    NetworkNamespace();
    ~NetworkNamespace();
    NetworkNamespace(const NetworkNamespace&) = delete;
    NetworkNamespace& operator=(const NetworkNamespace&) = delete;

    // A device with that IPv4 address (in 10.77.0.0/16); its index.
    int addDevice(const std::string& ipv4);
    void inDevice(int index, const std::function<void()>& code);
    // The device's link-local address, as seen from the bridge ("fe80::...").
    std::string linkLocal(int index);
    // The bridge's name, the zone of link-local addresses seen from the test.
    static std::string bridge() { return "qvbr0"; }

private:
    struct Device {
        pid_t holder = -1;
        int ns = -1;
        std::string ipv4;
    };
    void enter(int ns);

    int original_ = -1;
    int own_ = -1;
    std::vector<Device> devices_;
};

} // namespace QvTesting
