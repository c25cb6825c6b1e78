// Applying a stored profile of 50, 300 and 1,000 items (loadProfile: reset, preparation rules,
// the stored values under the feature rules, corrections) against one bare doTransition of the
// same values on the same host, measured in the same run and printed as ratios. Each iteration
// switches between two profiles of different values, so that every value really changes.
#include "core/TextConv.h"
#include "model/ProfileUtils.h"
#include "properties/SettingText.h"
#include "services/logger/NullLogger.h"
#include "testing/ProfileRuleHost.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Qvist;

namespace {

constexpr int kFeatures = 1000;

std::string noteName(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "Note%04d", i);
    return name;
}

std::string rules() {
    std::string sql;
    for (int i = 0; i < kFeatures; ++i) {
        const int id = 4096 + 2 * i;
        sql += "insert into features values (" + std::to_string(id) + ", '" + noteName(i) +
               "', null, 'string', " + std::to_string(id + 1) + ");insert into atoms values (" +
               std::to_string(id + 1) + ", " + std::to_string(id) + ", '#value', 1);";
    }
    return sql;
}

UIHost& benchHost() {
    static QvTesting::PlatformRoot root;
    static SmartPtr<QvistObj> holder = [] {
        Services::Logger::setInstance(SmartPtr<Services::Logger>(new Services::NullLogger));
        return QvTesting::profileRuleHost(L"Bench", rules(), "<QvPropertyManager/>");
    }();
    return *holder->get();
}

// The values of one of the two profiles of `items` items.
SmartPtr<State::Transition> values(int items, int side) {
    SmartPtr<State::Transition> t(new State::Transition());
    for (int i = 0; i < items; ++i)
        t->addValueTransition(noteName(i), PropertyValue((side ? "b" : "a") + std::to_string(i)));
    return t;
}

void writeProfile(UIHost& host, const std::string& id, SmartPtr<State::Transition> t) {
    std::string text = "<QvPropertyManager>";
    for (const auto& [name, value] : t->getValueTransitions())
        text += "<Item id=\"" + name + "\" value=\"" + settingText(value) + "\"/>";
    text += "</QvPropertyManager>";
    const std::wstring user = settingTextW(host.getConfig()["orvelle.user.path"]);
    const std::filesystem::path file = QvPlatform::Paths::toHost(user + L"\\Qd" + widen(id) + L".xml");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

void LoadProfile(benchmark::State& state) {
    UIHost& host = benchHost();
    const int items = static_cast<int>(state.range(0));
    writeProfile(host, "prof000", values(items, 0));
    writeProfile(host, "prof001", values(items, 1));
    SmartPtr<ProfileUtils> store(new ProfileUtils(host));
    int side = 0;
    for (auto _ : state) {
        store->loadProfile(side ? "prof001.xml" : "prof000.xml");
        side ^= 1;
    }
}

void BareTransition(benchmark::State& state) {
    UIHost& host = benchHost();
    const int items = static_cast<int>(state.range(0));
    SmartPtr<State::Transition> both[] = {values(items, 0), values(items, 1)};
    int side = 0;
    for (auto _ : state) {
        // A fresh copy each time, as the load builds its own.
        SmartPtr<State::Transition> t(new State::Transition());
        t->merge(both[side]);
        host.doTransition(t, false, true);
        side ^= 1;
    }
}

} // namespace

BENCHMARK(LoadProfile)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareTransition)->Arg(50)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        for (const char* items : {"50", "300", "1000"}) {
            const std::string label =
                std::string("loadProfile of ") + items + " items / one bare doTransition of them";
            r.printRatio(label.c_str(), std::string("LoadProfile/") + items,
                         std::string("BareTransition/") + items);
        }
    });
}
