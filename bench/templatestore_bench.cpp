// Saving the one-touch assignments: saveTemplateProfiles on a profile list of 10, 100 and 1,000
// profiles (the list read under its lock and the whole file written again), against loading and
// saving the same file through the framework's property XML directly, measured in the same run and
// printed as ratios.
#include "core/TextConv.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"
#include "services/FileBackingStoreIO.h"

#include "bench/support/OneTouchBenchPlugin.h"
#include "bench/support/RatioReporter.h"

#include <qvplatform/Paths.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

using namespace Qvist;

namespace {

QvBench::OneTouchBenchPlugin& setup() {
    return QvBench::oneTouchBenchPlugin();
}

File listFile() {
    const Property& config = setup().host->getConfig();
    return File(settingTextW(config["orvelle.user.path"]) + L"\\" + settingTextW(config["orvelle.prefix"]) +
                L"profiles.xml");
}

// A list file of `count` profiles, each with a label and two preview pictures, and six assignments.
void writeList(int count) {
    PropertyManager tree;
    Property& profiles = tree["profiles"];
    profiles = std::string(" ");
    for (int i = 0; i < count; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "prof%03d", i);
        Property& entry = profiles[std::string(id)];
        entry = std::string(id) + ".xml";
        entry["label"] = "Profile " + std::to_string(i);
        entry["profile"] = "Profile " + std::to_string(i);
        entry["preview_img_PaperMain"] = std::string("0001_PPP1.bmp");
        entry["preview_img_IS"] = std::string("Color_Port_149.bmp");
    }
    Property& buttons = tree["templateProfiles"];
    buttons = std::string(" ");
    for (int b = 0; b < 6; ++b)
        buttons["BUTTON" + std::to_string(b)] =
            b < count ? "prof00" + std::to_string(b) : std::string("None");
    std::filesystem::create_directories(
        QvPlatform::Paths::toHost(settingTextW(setup().host->getConfig()["orvelle.user.path"])));
    tree.save(listFile());
}

void SaveTemplateProfiles(benchmark::State& state) {
    QvBench::OneTouchBenchPlugin& s = setup();
    writeList(static_cast<int>(state.range(0)));
    s.plugin->loadEditedTemplates();
    for (auto _ : state)
        s.plugin->saveTemplateProfiles();
}

void PropertyXmlLoadAndSave(benchmark::State& state) {
    setup();
    writeList(static_cast<int>(state.range(0)));
    const File list = listFile();
    for (auto _ : state) {
        PropertyManager tree;
        tree.load(list);
        Services::FileBackingStoreIO(list, false).write(tree.save());
    }
}

} // namespace

BENCHMARK(SaveTemplateProfiles)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(PropertyXmlLoadAndSave)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        for (const char* count : {"10", "100", "1000"}) {
            const std::string label =
                std::string("saveTemplateProfiles with ") + count +
                " profiles / loading and saving the file as property XML (goal: within 1.5x)";
            r.printRatio(label.c_str(), std::string("SaveTemplateProfiles/") + count,
                         std::string("PropertyXmlLoadAndSave/") + count);
        }
    });
}
