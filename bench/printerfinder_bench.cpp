// The add-printer search's requests to the devices that answered its broadcast (the broadcast's
// wait left out): for 1, 4 and 16 agents on loopback, each asked the 13 objects of a suitable
// printer one after the other, beside net-snmp's snmpget asking the same 13 objects of each agent
// in turn, in the same run. Printed: the search's requests against snmpget, per agent count.
#include "bench/support/RatioReporter.h"
#include "testing/Command.h"
#include "testing/SnmpAgent.h"

#include "PrinterObjects.h"
#include "PrintersListData.h"

#include "snmp/Snmp.h"
#include "snmp/UdpAddress.h"

#include <memory>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

namespace Objects = PrinterObjects;

constexpr int kMaxDevices = 16;

struct Devices {
    std::vector<std::unique_ptr<QvTesting::SnmpAgent>> agents;
    std::vector<std::string> addresses;
    uint16_t port() const { return agents.front()->port(); }
};

// The agents, started once: a suitable printer each, with every object the search asks.
Devices& devices() {
    static Devices* set = [] {
        auto* made = new Devices;
        for (int i = 0; i < kMaxDevices; ++i) {
            auto agent = std::make_unique<QvTesting::SnmpAgent>();
            const std::string address = "127.0.0." + std::to_string(60 + i);
            agent->listenIPv4 = address;
            agent->listenIPv6 = made->agents.empty() ? "::1" : "";
            agent->fixedPort = made->agents.empty() ? 0 : made->port();
            agent->sysLocation = "Floor " + std::to_string(i);
            agent->setString(Objects::kModel, "PELMORA Dunmere 1145C");
            agent->setString(Objects::kName, "Printer " + std::to_string(i));
            agent->setInteger(Objects::kStatus, 3);
            agent->setInteger(Objects::kDuplex, 3);
            agent->setInteger(Objects::kStaple, 4);
            for (int n = 1; n <= Objects::kTrays; ++n)
                agent->setInteger(Objects::tray(n), 10 + n);
            agent->start();
            made->addresses.push_back(address);
            made->agents.push_back(std::move(agent));
        }
        return made;
    }();
    return *set;
}

RecognitionInputs pelUniversal() {
    RecognitionInputs inputs;
    inputs.modelNumber = L"UNIVERSAL";
    inputs.brand = "PEL";
    inputs.outputPdl = "PS";
    return inputs;
}

// The search's requests of each device in turn, as after a broadcast that found them.
void SearchRequests(benchmark::State& state) {
    Devices& set = devices();
    const int count = static_cast<int>(state.range(0));
    // Time-outs of 3 s: no request is retried on a loaded machine.
    const SearchTargets targets{"", set.port(), 300, "public"};
    const RecognitionInputs inputs = pelUniversal();
    Snmp::socket_startup();
    int listed = 0;
    for (auto _ : state) {
        listed = 0;
        for (int i = 0; i < count; ++i) {
            PrinterData row;
            listed += PrintersListData::askDevice(UdpAddress(set.addresses[i]), targets, inputs, row) &&
                      row.papers.size() == size_t(Objects::kTrays);
        }
    }
    Snmp::socket_cleanup();
    if (listed != count)
        state.SkipWithError(("listed " + std::to_string(listed) + " devices").c_str());
}

// snmpget of the same 13 objects (the location included) from each device in turn.
void SnmpGet(benchmark::State& state) {
    Devices& set = devices();
    const int count = static_cast<int>(state.range(0));
    std::string objects;
    for (const std::string& oid : {Objects::kModel, Objects::kName, std::string("1.3.6.1.2.1.1.6.0"),
                                   Objects::kStatus, Objects::kDuplex, Objects::kStaple})
        objects += " " + oid;
    for (int n = 1; n <= Objects::kTrays; ++n)
        objects += " " + Objects::tray(n);
    bool answered = true;
    for (auto _ : state)
        for (int i = 0; i < count; ++i)
            answered = QvTesting::run("snmpget -v1 -c public -On -t 3 -r 1 " + set.addresses[i] + ":" +
                                      std::to_string(set.port()) + objects)
                               .status == 0 &&
                       answered;
    if (!answered)
        state.SkipWithError("snmpget failed");
}

void sized(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(4)->Arg(kMaxDevices)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
}

BENCHMARK(SearchRequests)->Apply(sized);
BENCHMARK(SnmpGet)->Apply(sized);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        for (const char* size : {"1", "4", "16"})
            r.printRatio(("search requests / snmpget, " + std::string(size) + " agents").c_str(),
                         std::string("SearchRequests/") + size + "/iterations:5/real_time",
                         std::string("SnmpGet/") + size + "/iterations:5/real_time");
    });
}
