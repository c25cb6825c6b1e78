// The image-quality dialog's refresh of its colour-profile lists from a real snmpd on loopback:
// the four lists of 1,024 names each read from the device and put into their lists after the
// fixed entries, the device's default choices and its customised RGB default; beside net-snmp's
// snmpbulkwalk of the same five columns and snmpget of the same object, from the same agent in the
// same run. The figure is the wall-time ratio of the refresh against the tools.
#include "ProfileListFill.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/SnmpBenchSession.h"
#include "kvtc/snmp/DeviceLists.h"
#include "kvtc/snmp/MFPStatus.h"
#include "properties/PropertyManager.h"
#include "snmp/UdpAddress.h"
#include "testing/Command.h"
#include "testing/SnmpAgent.h"
#include "ui/components/lists/DefaultListData.h"

#include <string>
#include <vector>

namespace {

using Qvist::SmartPtr;

constexpr int kNames = 1024;
// The rows of one GETBULK of the tools.
constexpr int kRepetitions = 50;
const char* const kLists[] = {"OID_kvtcICCProfileAdvancedRGBSourceProfileList",
                              "OID_kvtcICCProfileAdvancedCMYKSourceProfileList",
                              "OID_kvtcICCProfileAdvancedOutputProfileList", "OID_kvtcCustomizedRGBProfileListItems"};
const char* const kDefaults = "OID_kvtcICCProfileAdvancedDefaultSettings";
const char* const kCustomDefault = "OID_kvtcCustomizedRGBDefaultProfileSetting";

QvTesting::SnmpAgent* agent = nullptr;
Qvist::PropertyManager config;

// The four lists as the dialog's document gives them: their fixed entries only.
std::vector<SmartPtr<Qvist::XUL::DefaultListData>> emptyLists() {
    std::vector<SmartPtr<Qvist::XUL::DefaultListData>> lists;
    for (int list = 0; list < 4; ++list) {
        SmartPtr<Qvist::XUL::DefaultListData> items(new Qvist::XUL::DefaultListData());
        if (list == 1)
            items->push_back(Qvist::XUL::DefaultListItem(L"Default", L"default"));
        items->push_back(Qvist::XUL::DefaultListItem(L"None", L"none"));
        lists.push_back(items);
    }
    return lists;
}

void Refresh(benchmark::State& state) {
    SmartPtr<Qvist::MFPStatus> session = QvBench::snmpSession(*agent, config, false);
    for (auto _ : state) {
        std::vector<SmartPtr<Qvist::XUL::DefaultListData>> lists = emptyLists();
        for (int list = 0; list < 4; ++list)
            fillProfileList(*lists[list], Qvist::getAdvancedProfiles(session, list));
        const std::vector<int> defaults = Qvist::getICCDefaultSettings(session);
        std::string custom = "custrgb";
        Qvist::getMFPRedSealMode(session, custom);
        if (lists[0]->size() != kNames + 1 || defaults.size() != 4)
            state.SkipWithError("the device did not answer");
        benchmark::DoNotOptimize(custom);
    }
}

void Tools(benchmark::State& state) {
    const std::string peer = " -M /dev/null -m '' -Oq -v2c -c " + agent->readCommunity + " 127.0.0.1:" +
                             std::to_string(agent->port()) + " ";
    std::vector<std::string> commands;
    for (const char* column : kLists)
        commands.push_back("snmpbulkwalk -Cr" + std::to_string(kRepetitions) + peer + agent->oidOf(column) +
                           " >/dev/null 2>&1");
    commands.push_back("snmpbulkwalk -Cr" + std::to_string(kRepetitions) + peer + agent->oidOf(kDefaults) +
                       " >/dev/null 2>&1");
    commands.push_back("snmpget" + peer + agent->oidOf(kCustomDefault) + " >/dev/null 2>&1");
    for (auto _ : state)
        for (const std::string& command : commands)
            if (QvTesting::run(command).status != 0)
                state.SkipWithError(command.c_str());
}

BENCHMARK(Refresh)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Tools)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QvTesting::SnmpAgent theAgent;
    agent = &theAgent;
    for (const char* column : kLists) {
        std::vector<std::string> names;
        for (int i = 0; i < kNames; ++i)
            names.push_back(std::string(column).substr(4, 12) + " profile " + std::to_string(i));
        theAgent.setColumn(column, names);
    }
    theAgent.setIntegerColumn(kDefaults, {2, 0, 1, 1});
    theAgent.setInteger(kCustomDefault, 2);
    theAgent.start();
    UdpAddress::setDefaultPort(theAgent.port());
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("colour-profile lists refresh (4 x 1,024 names) / snmpbulkwalk + snmpget", "Refresh/real_time",
                     "Tools/real_time");
    });
}
