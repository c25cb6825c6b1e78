// A printer's settings read from the fixture device on a real snmpd on loopback (SNMPv2c and
// SNMPv3 authPriv): the driver's own device pass, the document-filing box lists and the device
// settings tab's option retrieval, each beside net-snmp's tools asking the same objects in the same
// run (one snmpget of every single object it asked, one snmpbulkwalk of each column it walked);
// and the time the pass takes to give up on a silent port, beside snmpget with the same time-out
// and retries, and (SNMPv3) beside snmpget sending the port the same datagrams as the pass. The
// figures are wall-time ratios: the driver against the tools.
#include "bench/support/RatioReporter.h"
#include "bench/support/SnmpBenchSession.h"
#include "core/Registry.h"
#include "kvtc/snmp/MFPStatus.h"
#include "kvtc/snmp/SNMPSettings.h"
#include "kvtc/snmp/StowageBoxes.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"
#include "qvplatform/Spooler.h"
#include "qvplatform/Threads.h"
#include "snmp/UdpAddress.h"
#include "testing/Command.h"
#include "testing/FixtureDevice.h"
#include "testing/SnmpAgent.h"
#include "testing/UdpResponder.h"

#include "DeviceOptionRetrieval.h"
#include "RetrievalLink.h"

#include <string>
#include <vector>

namespace {

using Qvist::MFPStatus;
using Qvist::PropertyManager;
using Qvist::SmartPtr;

constexpr wchar_t kPrinter[] = L"Office";
constexpr wchar_t kPort[] = L"IP_127.0.0.1";
constexpr int kBoxes = 50;
// The rows of one GETBULK, as the session asks them.
constexpr int kRepetitions = 50;
// The silent port's time-out, as a share of the session's own, and its retries.
constexpr double kSilentScale = 0.01;
constexpr int kSilentRetries = 1;

QvTesting::SnmpAgent* agent = nullptr;
PropertyManager config;

// A fresh session on `address`, as a host's set-up makes it: nothing asked yet.
SmartPtr<MFPStatus> session(bool v3, const std::string& address = "127.0.0.1") {
    return QvBench::snmpSession(*agent, config, v3, address);
}

// The credentials and peer part of a net-snmp command line.
std::string toolArguments(bool v3, const std::string& peer) {
    const QvTesting::SnmpUser user = QvTesting::SnmpAgent::shaAesUser();
    std::string arguments = " -M /dev/null -m '' -Oq";
    if (v3)
        arguments += " -v3 -l authPriv -u " + user.name + " -a SHA -A " + user.authPassword + " -x AES -X " +
                     user.privPassword;
    else
        arguments += " -v2c -c " + agent->readCommunity;
    return arguments + " " + peer;
}

// What one operation asked the agent, as the tools' command lines: one snmpget of the single
// objects in the order asked, and one snmpbulkwalk of each column walked, with the repetitions the
// session asks of one GETBULK.
struct ToolRun {
    std::vector<std::string> gets;
    std::vector<std::string> columns;

    static ToolRun of(const std::vector<std::string>& log) {
        ToolRun run;
        for (const std::string& entry : log) {
            const size_t space = entry.find(' ');
            const std::string command = entry.substr(0, space);
            const std::string name = entry.substr(space + 1);
            const std::string oid = agent->oidOf(name);
            if (command == "get")
                run.gets.push_back(oid);
            // A walk starts at a named column; the rows the agent is asked for after it go on with it.
            else if (command == "getnext" && name != oid)
                run.columns.push_back(oid);
        }
        return run;
    }
    std::vector<std::string> commands(bool v3) const {
        const std::string peer = "127.0.0.1:" + std::to_string(agent->port());
        std::vector<std::string> out;
        if (!gets.empty()) {
            std::string command = "snmpget" + toolArguments(v3, peer);
            for (const std::string& oid : gets)
                command += " " + oid;
            out.push_back(command + " >/dev/null 2>&1");
        }
        for (const std::string& column : columns)
            out.push_back("snmpbulkwalk -Cr" + std::to_string(kRepetitions) + toolArguments(v3, peer) + " " +
                          column + " >/dev/null 2>&1");
        return out;
    }
};

// The tab's link on the calling thread: the model and configuration a printer set up before has,
// the applications dropped.
class BenchLink : public Qvist::RetrievalLink {
public:
    explicit BenchLink(SmartPtr<MFPStatus> session) : session_(session) {
        inputs_.config["orvelle.printer.name"] = std::wstring(kPrinter);
        inputs_.config[QvTesting::kFixtureModelSwitch] = true;
        inputs_.modelValues["SNMPCommunityName"] = agent->readCommunity;
        inputs_.modelValues["ModelNumber"] = "EX-VQ 2030";
        inputs_.modelValues["ModelSelection"] = "EX-VQ";
    }
    SmartPtr<MFPStatus> status() override { return session_; }
    Qvist::RetrievalInputs inputs() override { return inputs_; }
    bool aborted() const override { return false; }
    void apply(SmartPtr<Qvist::State::Transition>, bool, bool) override {}
    void warnPaperSize() override {}

private:
    SmartPtr<MFPStatus> session_;
    Qvist::RetrievalInputs inputs_;
};

// The operations measured, each on a fresh session; false when the device did not answer them.
bool devicePass(bool v3) {
    PropertyManager settings;
    Qvist::updateDeviceSettingsRetrieval(session(v3), settings);
    return Qvist::settingText(settings["SNMPRetrievalFailed"]) == "False";
}

bool boxLists(bool v3) {
    SmartPtr<MFPStatus> s = session(v3);
    return Qvist::readDeviceStowageBoxes(*s).size() == kBoxes;
}

// The printer the tab's retrieval looks its address up for: on a Standard TCP/IP port to the agent.
void addPrinterOnce() {
    static bool added = false;
    if (added)
        return;
    added = true;
    QvPlatform::Spooler::PortSetup port;
    port.name = kPort;
    port.monitor = L"Standard TCP/IP Port";
    QvPlatform::Spooler::addPort(port);
    Qvist::Registry(
        HKEY_LOCAL_MACHINE,
        std::wstring(L"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\Standard TCP/IP Port\\Ports\\") +
            kPort)
        .setValue(L"IPAddress", L"127.0.0.1");
    QvPlatform::Spooler::PrinterSetup printer;
    printer.name = kPrinter;
    printer.port = kPort;
    printer.driver = L"Kv Driver";
    QvPlatform::Spooler::addPrinter(printer);
}

bool tabRetrieval(bool v3) {
    addPrinterOnce();
    // The tab's retrieval finds the address from the printer's port.
    BenchLink link(session(v3, ""));
    SmartPtr<Qvist::State::Transition> result = Qvist::retrieveDeviceOptions(link);
    return Qvist::settingText(result->getValueTransitions()["SNMPRetrievalFailed"]) == "False";
}

using Operation = bool (*)(bool);

void Measure(benchmark::State& state, Operation operation) {
    const bool v3 = state.range(0);
    for (auto _ : state)
        if (!operation(v3))
            state.SkipWithError("the device did not answer");
}

// The tools asking what one run of the operation asked.
void Tools(benchmark::State& state, Operation operation) {
    const bool v3 = state.range(0);
    const int from = agent->requests();
    if (!operation(v3)) {
        state.SkipWithError("the device did not answer");
        return;
    }
    const ToolRun asked = ToolRun::of(agent->requestLog(from));
    const std::vector<std::string> commands = asked.commands(v3);
    state.counters["gets"] = static_cast<double>(asked.gets.size());
    state.counters["columns"] = static_cast<double>(asked.columns.size());
    for (auto _ : state)
        for (const std::string& command : commands)
            if (QvTesting::run(command).status != 0)
                state.SkipWithError(command.c_str());
}

// The datagrams the silent port got, a pass.
void countDatagrams(benchmark::State& state, const QvTesting::UdpResponder& silent) {
    state.counters["datagrams"] = benchmark::Counter(silent.datagrams(), benchmark::Counter::kAvgIterations);
}

void SilentPass(benchmark::State& state) {
    QvTesting::UdpResponder silent;
    QvPlatform::setTimeoutScale(kSilentScale);
    for (auto _ : state) {
        SmartPtr<MFPStatus> s = session(state.range(0), silent.address());
        s->setRetry(kSilentRetries);
        PropertyManager settings;
        Qvist::updateDeviceSettingsRetrieval(s, settings);
    }
    QvPlatform::setTimeoutScale(1.0);
    countDatagrams(state, silent);
}

// snmpget asking the silent port with the session's time-out and `retries`; with an engine ID it
// sends its GET without asking for the engine first.
std::string silentSnmpget(bool v3, const QvTesting::UdpResponder& silent, int retries,
                          const std::string& engineId = "") {
    const double seconds = session(false)->getTimeoutSeconds() * kSilentScale;
    return "snmpget -t " + std::to_string(seconds) + " -r " + std::to_string(retries) +
           (engineId.empty() ? "" : " -e " + engineId) +
           toolArguments(v3, "127.0.0.1:" + std::to_string(silent.port())) + " " +
           agent->oidOf("OID_VornGeneralDpModel") + " >/dev/null 2>&1";
}

void SilentSnmpget(benchmark::State& state) {
    QvTesting::UdpResponder silent;
    const std::string command = silentSnmpget(state.range(0), silent, kSilentRetries);
    for (auto _ : state)
        QvTesting::run(command);
    countDatagrams(state, silent);
}

// The datagrams an SNMPv3 pass sends a silent port, by snmpget: the session's engine-ID discovery
// makes six attempts whatever the retries (one snmpget whose engine probe retries five times),
// and its GET then goes out without an engine ID with the session's retries (a second snmpget,
// told an engine ID so that it sends the GET straight away).
void SilentSameDatagrams(benchmark::State& state) {
    QvTesting::UdpResponder silent;
    const std::string discovery = silentSnmpget(true, silent, 5);
    const std::string get = silentSnmpget(true, silent, kSilentRetries, "0x8000000001");
    for (auto _ : state) {
        QvTesting::run(discovery);
        QvTesting::run(get);
    }
    countDatagrams(state, silent);
}

BENCHMARK_CAPTURE(Measure, Pass, devicePass)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tools, Pass, devicePass)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Measure, Boxes, boxLists)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tools, Boxes, boxLists)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Measure, Tab, tabRetrieval)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tools, Tab, tabRetrieval)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SilentPass)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SilentSnmpget)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SilentSameDatagrams)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QvTesting::SnmpAgent theAgent;
    agent = &theAgent;
    QvTesting::serveFixtureDevice(theAgent);
    // The device's boxes: UTF-16 names beside their numbers.
    std::vector<std::string> numbers;
    for (int i = 0; i < kBoxes; ++i) {
        std::vector<uint8_t> name;
        for (char c : "Box " + std::to_string(i))
            name.insert(name.end(), {static_cast<uint8_t>(c), 0});
        theAgent.setOctets(theAgent.oidOf("OID_KVTCBoxName") + "." + std::to_string(i + 1), name);
        numbers.push_back(std::to_string(i));
    }
    theAgent.setColumn("OID_KVTCBoxNumber", numbers);
    theAgent.start();
    UdpAddress::setDefaultPort(theAgent.port());
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        for (const char* v : {"0", "1"}) {
            const std::string version = std::string(v) == "0" ? "SNMPv2c" : "SNMPv3 authPriv";
            const auto ratio = [&](const std::string& label, const std::string& measured,
                                   const std::string& tools) {
                r.printRatio((label + ", " + version).c_str(), measured + "/" + v + "/real_time",
                             tools + "/" + v + "/real_time");
            };
            ratio("device pass / snmpget + snmpbulkwalk", "Measure/Pass", "Tools/Pass");
            ratio("box lists / snmpget + snmpbulkwalk", "Measure/Boxes", "Tools/Boxes");
            ratio("tab's retrieveDeviceOptions / snmpget + snmpbulkwalk", "Measure/Tab", "Tools/Tab");
            ratio("giving up on a silent port / snmpget", "SilentPass", "SilentSnmpget");
        }
        r.printRatio("giving up on a silent port / snmpget sending the same datagrams, SNMPv3 authPriv",
                     "SilentPass/1/real_time", "SilentSameDatagrams/1/real_time");
    });
}
