/*
 * Builds a small virtual network out of Linux namespaces, a bridge and veth pairs, using system
 * calls and the ip command. The constructor moves the calling thread into the new namespace, and
 * the other methods switch that same thread, so they belong on the thread that made the object.
 * Two descriptors, for the namespace left behind and the one made here, are what the thread
 * returns through.
 */
#include "testing/NetworkNamespace.h"

#include "testing/Command.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace QvTesting {

namespace {

int openNamespace(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("NetworkNamespace: cannot open " + path);
    return fd;
}

// The command's error output is joined to its normal output so that the exception can quote it.
void must(const std::string& command) {
    const CommandResult result = run(command + " 2>&1");
    if (result.status != 0)
        throw std::runtime_error("NetworkNamespace: " + command + ": " + result.out);
}

// New links in this namespace take their IPv6 addresses at once (no duplicate detection):
// the only other ends are the test's own.
void noAddressDetection() {
    for (const char* file :
         {"/proc/sys/net/ipv6/conf/default/accept_dad", "/proc/sys/net/ipv6/conf/all/accept_dad"})
        std::ofstream(file) << "0\n";
    std::ofstream("/proc/sys/net/ipv6/conf/default/dad_transmits") << "0\n";
}

} // namespace

bool NetworkNamespace::available(std::string& why) {
    // The attempt is made in a child, so the caller's own namespace stays as it was.
    const pid_t child = fork();
    if (child == 0)
        _exit(unshare(CLONE_NEWNET) == 0 && run("ip link show lo >/dev/null 2>&1").status == 0 ? 0 : 1);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "this process may not make network namespaces (or has no ip command)";
        return false;
    }
    return true;
}

NetworkNamespace::NetworkNamespace() {
    // A network namespace belongs to a thread, so the path names the calling thread and not the
    // process.
    original_ = openNamespace("/proc/thread-self/ns/net");
    if (unshare(CLONE_NEWNET) != 0) {
        close(original_);
        throw std::runtime_error("NetworkNamespace: unshare failed");
    }
    own_ = openNamespace("/proc/thread-self/ns/net");
    // This comes before any link is added, because new links copy the default settings.
    noAddressDetection();
    must("ip link set lo up");
    must("ip link add " + bridge() + " type bridge");
    must("ip addr add " + std::string(kBridgeAddress) + "/16 dev " + bridge());
    must("ip link set " + bridge() + " up");
    must("ip route add default dev " + bridge());
}

NetworkNamespace::~NetworkNamespace() {
    for (const Device& device : devices_) {
        if (device.ns >= 0)
            close(device.ns);
        // A failed fork leaves -1 here, and kill with -1 would signal every process it may reach.
        if (device.holder > 0) {
            kill(device.holder, SIGKILL);
            waitpid(device.holder, nullptr, 0);
        }
    }
    setns(original_, CLONE_NEWNET);
    close(original_);
    close(own_);
}

void NetworkNamespace::enter(int ns) {
    if (setns(ns, CLONE_NEWNET) != 0)
        throw std::runtime_error("NetworkNamespace: setns failed");
}

int NetworkNamespace::addDevice(const std::string& ipv4) {
    int ready[2];
    if (pipe(ready) != 0)
        throw std::runtime_error("NetworkNamespace: no pipe");
    const pid_t parent = getpid();
    const pid_t holder = fork();
    if (holder == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(ready[0]);
        // The death signal does not cover a parent that ended before prctl ran; comparing the
        // parent's id does.
        const char ok = getppid() == parent && unshare(CLONE_NEWNET) == 0 ? 1 : 0;
        (void)!write(ready[1], &ok, 1);
        close(ready[1]);
        while (true)
            pause();
    }
    // With this end closed, a child that dies early makes the read below return 0 instead of
    // blocking.
    close(ready[1]);
    char ok = 0;
    const bool started = holder > 0 && read(ready[0], &ok, 1) == 1 && ok == 1;
    close(ready[0]);
    Device device;
    device.holder = holder;
    device.ipv4 = ipv4;
    // Recorded before the check, so that the destructor also ends a child whose namespace was not
    // made.
    devices_.push_back(device);
    if (!started)
        throw std::runtime_error("NetworkNamespace: the device's namespace was not made");
    const int index = static_cast<int>(devices_.size()) - 1;
    devices_.back().ns = openNamespace("/proc/" + std::to_string(holder) + "/ns/net");
    inDevice(index, noAddressDetection);
    const std::string outer = "qvd" + std::to_string(index);
    // The inner end is created straight in the holder's namespace, so each device can call its own
    // end eth0.
    must("ip link add " + outer + " type veth peer name eth0 netns " + std::to_string(holder));
    must("ip link set " + outer + " master " + bridge() + " up");
    inDevice(index, [&] {
        must("ip link set lo up");
        must("ip addr add " + ipv4 + "/16 dev eth0");
        must("ip link set eth0 up");
        must("ip route add default dev eth0");
    });
    return index;
}

// A bad index throws before the thread has moved. The thread returns to the test's namespace even
// when the code throws, while processes forked by the code stay in the device's.
void NetworkNamespace::inDevice(int index, const std::function<void()>& code) {
    enter(devices_.at(static_cast<size_t>(index)).ns);
    try {
        code();
    } catch (...) {
        enter(own_);
        throw;
    }
    enter(own_);
}

std::string NetworkNamespace::linkLocal(int index) {
    std::string address;
    inDevice(index, [&] {
        const std::string out = capture("ip -6 -o addr show dev eth0 scope link");
        const size_t at = out.find("inet6 ");
        // From "inet6 fe80::1/64" this takes "fe80::1"; without such an address the result is
        // empty.
        if (at != std::string::npos)
            address = out.substr(at + 6, out.find('/', at) - at - 6);
    });
    return address;
}

} // namespace QvTesting
