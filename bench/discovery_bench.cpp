// The local discovery's `discover` over 1, 10 and 100 printers on loopback (an snmpd each for 1
// and 10, one snmpd answering on 100 addresses), the loopback broadcast relayed to them and its
// wait short, beside net-snmp's synchronous API getting the same three objects from each device
// one after another, and beside snmpbulkget run once per device, all in the same run. Printed:
// `discover` against the API loop (whole, and less its broadcast phase, measured without
// devices), time(100) / time(10), and what one device that answers the
// broadcast but no query adds, against one query time-out with its retries.
#include "bench/support/RatioReporter.h"
#include "core/File.h"
#include "core/Printer.h"
#include "core/PrinterRegistry.h"
#include "model/Model.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "services/logger/NullLogger.h"
#include "snmp/DiscoveryTargets.h"
#include "snmp/UdpAddress.h"
#include "testing/BroadcastRelay.h"
#include "testing/Command.h"
#include "testing/DemoPrinterSetup.h"
#include "testing/SnmpAgent.h"

#include "DevLocalDiscovery.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <qvplatform/Paths.h>
#include <qvplatform/Threads.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Qvist;

namespace {

const wchar_t* const kPrinter = L"Bench";
// Query time-outs of 3 s take 300 ms (well above an agent's answer on a loaded machine, so no
// query is retried), a broadcast wait of 5 s 500 ms (time for the relay to ask 100 devices one
// after another).
constexpr double kTimeoutScale = 0.1;
constexpr int kBroadcastSeconds = 5;
constexpr uint32_t kQueryTimeoutMs = 3000;
constexpr int kQueryAttempts = 3; // a session on an address: two retries
const char* const kProduct = "KESTROVA VELORA2025";

std::string address(int device) {
    return "127.0.0." + std::to_string(20 + device);
}

// A device that answers the discovery's broadcast and no query: the relay hands it the broadcast
// from a socket on the device's own address, and it passes that on to a live agent and the
// answer back; datagrams from anywhere else (the queries) go unanswered.
class ProbeOnlyDevice {
public:
    ProbeOnlyDevice(const std::string& address, uint16_t port, const std::string& agent) {
        own_ = endpoint(address, port);
        agent_ = endpoint(agent, port);
        fd_ = socket(AF_INET, SOCK_DGRAM, 0);
        if (fd_ < 0 || bind(fd_, reinterpret_cast<const sockaddr*>(&own_), sizeof own_) != 0)
            throw std::runtime_error("ProbeOnlyDevice: cannot listen on " + address);
        thread_ = std::thread([this] { serve(); });
    }
    ~ProbeOnlyDevice() {
        stop_ = true;
        thread_.join();
        close(fd_);
    }

private:
    static sockaddr_in endpoint(const std::string& address, uint16_t port) {
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(port);
        inet_pton(AF_INET, address.c_str(), &at.sin_addr);
        return at;
    }
    void serve() {
        std::vector<uint8_t> datagram(65536);
        while (!stop_) {
            pollfd ready{fd_, POLLIN, 0};
            if (poll(&ready, 1, 20) <= 0)
                continue;
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t n = recvfrom(fd_, datagram.data(), datagram.size(), 0,
                                       reinterpret_cast<sockaddr*>(&from), &length);
            if (n <= 0 || from.sin_addr.s_addr != own_.sin_addr.s_addr)
                continue;
            const int out = socket(AF_INET, SOCK_DGRAM, 0);
            sendto(out, datagram.data(), size_t(n), 0, reinterpret_cast<const sockaddr*>(&agent_),
                   sizeof agent_);
            pollfd answer{out, POLLIN, 0};
            if (poll(&answer, 1, 500) > 0) {
                const ssize_t m = recv(out, datagram.data(), datagram.size(), 0);
                if (m > 0)
                    sendto(fd_, datagram.data(), size_t(m), 0, reinterpret_cast<const sockaddr*>(&from),
                           length);
            }
            close(out);
        }
    }

    sockaddr_in own_{}, agent_{};
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A set of devices at one agent port with the relay of the loopback broadcast to them: an snmpd
// per device, or one snmpd listening on all of their addresses; with a silent device one
// more address in the relay's list answers the broadcast and nothing else.
struct Devices {
    std::vector<std::unique_ptr<QvTesting::SnmpAgent>> agents;
    std::unique_ptr<ProbeOnlyDevice> silent;
    std::unique_ptr<QvTesting::BroadcastRelay> relay;
    std::vector<std::string> addresses;

    Devices(int count, bool oneAgent, bool withSilent) {
        for (int i = 0; i < count; ++i)
            addresses.push_back(address(i));
        // No devices: one agent that the broadcast does not reach, for the port.
        for (int i = 0; i < (oneAgent ? 1 : std::max(count, 1)); ++i) {
            auto agent = std::make_unique<QvTesting::SnmpAgent>();
            agent->listenIPv4 = address(i);
            if (oneAgent)
                agent->moreIPv4.assign(addresses.begin() + 1, addresses.end());
            agent->listenIPv6 = "";
            agent->fixedPort = agents.empty() ? 0 : agents.front()->port();
            agent->sysLocation = "Floor " + std::to_string(i);
            agent->setString("OID_VornGeneralDpModel", kProduct);
            agent->start();
            agents.push_back(std::move(agent));
        }
        std::vector<std::string> relayed = addresses;
        if (withSilent) {
            silent = std::make_unique<ProbeOnlyDevice>(address(count), port(), addresses.front());
            relayed.push_back(address(count));
        }
        relay = std::make_unique<QvTesting::BroadcastRelay>("127.255.255.255", port(), relayed,
                                                            std::chrono::milliseconds(50));
    }
    uint16_t port() const { return agents.front()->port(); }
    int requests() const {
        int n = 0;
        for (const auto& agent : agents)
            n += agent->requests();
        return n;
    }
};

// The device sets by size, started on first use and kept for the run.
Devices& devices(int count, bool withSilent = false) {
    static std::map<std::pair<int, bool>, std::unique_ptr<Devices>> sets;
    auto& set = sets[{count, withSilent}];
    if (!set)
        set = std::make_unique<Devices>(count, count > 10, withSilent);
    return *set;
}

// The printer with the driver's base and devicesettings packages, its host set up once.
UIHost& host() {
    static SmartPtr<QvistObj> holder;
    if (!holder) {
        Services::Logger::setInstance(SmartPtr<Services::Logger>(new Services::NullLogger));
        QvTesting::addSpoolerPrinter(kPrinter);
        const std::string folder = QvPlatform::Paths::toHost(L"C:\\drivers");
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/Qd6u.xml") << "<Configuration/>\n";
        for (const char* package : {"base", "devicesettings"})
            std::filesystem::copy_file(std::string(QV_BINARY_DIR) + "/bin/packages/" + package + ".zip",
                                       folder + "/Qd6u" + package + ".zip");
        PrinterRegistry(kPrinter, L"SNMPCommunityName").setValue(std::wstring(L"public"));
        holder = UIHost::acquire(Printer(kPrinter), L"bench");
        holder->get()->model()->toPropManager()["SNMPCommunityName"] = "public";
        QvPlatform::setTimeoutScale(kTimeoutScale);
        DiscoveryTargets targets;
        targets.ipv4 = "127.255.255.255";
        targets.ipv6 = "::1";
        targets.timeoutSeconds = kBroadcastSeconds;
        setDiscoveryTargets(targets);
    }
    return *holder->get();
}

void discover(benchmark::State& state, Devices& set) {
    UIHost& h = host();
    UdpAddress::setDefaultPort(set.port());
    SmartPtr<DevLocalDiscovery> discovery(new DevLocalDiscovery(&h, {}, nullptr));
    discovery->loadDefaultSettings();
    size_t found = 0;
    const int before = set.requests();
    for (auto _ : state) {
        discovery->discover();
        found = discovery->foundPrinters().size();
    }
    // The printer objects the agents served, per device and discovery.
    if (!set.addresses.empty())
        state.counters["requests/device"] =
            double(set.requests() - before) / double(state.iterations()) / double(set.addresses.size());
    if (found != set.addresses.size())
        state.SkipWithError(("found " + std::to_string(found) + " printers").c_str());
}

void Discover(benchmark::State& state) {
    discover(state, devices(static_cast<int>(state.range(0))));
}

void DiscoverWithSilentDevice(benchmark::State& state) {
    discover(state, devices(static_cast<int>(state.range(0)), true));
}

// net-snmp's synchronous API: per device a session and a GET of each of the three objects.
void NetSnmpLoop(benchmark::State& state) {
    Devices& set = devices(static_cast<int>(state.range(0)));
    QvTesting::SnmpAgent& agent = *set.agents.front();
    std::vector<std::vector<oid>> objects;
    for (const std::string& name :
         {agent.oidOf("OID_VornGeneralDpModel"), std::string("1.3.6.1.2.1.1.6.0")}) {
        std::vector<oid> ids(MAX_OID_LEN);
        size_t length = ids.size();
        read_objid(name.c_str(), ids.data(), &length);
        ids.resize(length);
        objects.push_back(ids);
    }
    // The product, the name (the same object, as the driver's map has it) and the location.
    objects.insert(objects.begin(), objects.front());
    std::string community = "public";
    size_t answered = 0;
    for (auto _ : state) {
        answered = 0;
        for (const std::string& device : set.addresses) {
            std::string peer = "udp:" + device + ":" + std::to_string(set.port());
            netsnmp_session config;
            snmp_sess_init(&config);
            config.peername = peer.data();
            config.version = SNMP_VERSION_1;
            config.community = reinterpret_cast<u_char*>(community.data());
            config.community_len = community.size();
            config.timeout = 3000000;
            config.retries = 2;
            void* session = snmp_sess_open(&config);
            for (const std::vector<oid>& object : objects) {
                netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_GET);
                snmp_add_null_var(pdu, object.data(), object.size());
                netsnmp_pdu* answer = nullptr;
                if (snmp_sess_synch_response(session, pdu, &answer) == STAT_SUCCESS && answer &&
                    answer->errstat == SNMP_ERR_NOERROR)
                    ++answered;
                if (answer)
                    snmp_free_pdu(answer);
            }
            snmp_sess_close(session);
        }
    }
    if (answered != 3 * set.addresses.size())
        state.SkipWithError("not every object answered");
}

// snmpbulkget once per device for the three objects.
void SnmpBulkGet(benchmark::State& state) {
    Devices& set = devices(static_cast<int>(state.range(0)));
    const std::string objects = set.agents.front()->oidOf("OID_VornGeneralDpModel") + " 1.3.6.1.2.1.1.6";
    for (auto _ : state)
        for (const std::string& device : set.addresses) {
            const QvTesting::CommandResult result =
                QvTesting::run("snmpbulkget -v2c -c public -Cn3 -On " + device + ":" +
                               std::to_string(set.port()) + " " + objects + " " + objects + " 2>&1");
            if (result.status != 0) {
                state.SkipWithError(result.out.c_str());
                break;
            }
        }
}

} // namespace

// 1, 10 and 100 devices, each run three times by the wall clock.
static void sized(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

BENCHMARK(Discover)->Apply(sized)->Arg(0);
BENCHMARK(NetSnmpLoop)->Apply(sized);
BENCHMARK(SnmpBulkGet)->Apply(sized);
BENCHMARK(DiscoverWithSilentDevice)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv) {
    init_snmp("discovery_bench");
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        const std::string fixed = "Discover/0/iterations:3/real_time";
        for (const char* size : {"1", "10", "100"}) {
            const std::string discover = std::string("Discover/") + size + "/iterations:3/real_time";
            const std::string loop = std::string("NetSnmpLoop/") + size + "/iterations:3/real_time";
            r.printRatio(("discover / net-snmp API loop, " + std::string(size) + " devices").c_str(),
                         discover, loop);
            if (r.time(loop) > 0)
                std::printf(
                    "discover less its broadcast phase without devices / net-snmp API loop, %s devices: "
                    "%.2f\n",
                    size, (r.time(discover) - r.time(fixed)) / r.time(loop));
            r.printRatio(("discover / snmpbulkget per device, " + std::string(size) + " devices").c_str(),
                         discover, std::string("SnmpBulkGet/") + size + "/iterations:3/real_time");
        }
        std::printf("discover's broadcast phase without devices: %.1f ms\n", r.time(fixed));
        r.printRatio("discover time(100) / time(10)", "Discover/100/iterations:3/real_time",
                     "Discover/10/iterations:3/real_time");
        const double added = r.time("DiscoverWithSilentDevice/10/iterations:3/real_time") -
                             r.time("Discover/10/iterations:3/real_time");
        const double timeout = QvPlatform::scaledTimeout(kQueryTimeoutMs) * double(kQueryAttempts);
        std::printf(
            "a silent device adds %.1f ms; one query time-out with its retries: %.1f ms (ratio %.2f)\n",
            added, timeout, added / timeout);
    });
}
