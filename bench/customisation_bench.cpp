// The customisation dialog opened headless over a printer with 50 optional plug-ins, each with
// its own rules file (the dialog's plug-in model loads them all into an engine of its own and
// runs its initial transition), against an engine loading the same 50 rule files and running
// its initial transition against a copy of the same model, in the same run. Printed as the ratio
// of their times.
#include "core/File.h"
#include "core/Printer.h"
#include "model/Model.h"
#include "model/UIHost.h"
#include "properties/Engine.h"
#include "properties/Transition.h"
#include "services/Archive.h"
#include "services/logger/NullLogger.h"
#include "testing/DemoPrinterSetup.h"
#include "ui/xul/GUI.h"

#include "DevCustomisation.h"

#include "bench/support/DemoPackagePrinter.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <qvplatform/Paths.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

constexpr int kPlugins = 50;
const wchar_t* const kPrinter = L"Bench";

std::string pluginName(int i) {
    return "plug" + std::to_string(i);
}

// A plug-in's rules: its own feature "False"/"True", starting at "False".
std::string pluginRules(int i) {
    const int feature = 80000 + 16 * i;
    const std::string f = std::to_string(feature);
    return "insert into features values (" + f + ", '" + pluginName(i) + "', null, 'enum', " +
           std::to_string(feature + 1) + ");insert into atoms values (" + std::to_string(feature + 1) + ", " +
           f + ", 'False', 1);insert into atoms values (" + std::to_string(feature + 2) + ", " + f +
           ", 'True', 1);";
}

// The printer with the driver's base and devicesettings packages and a package of 50 optional
// plug-ins, and a headless host set up on it, once.
UIHost& host() {
    static std::unique_ptr<UIHost> made;
    if (made)
        return *made;
    Services::Logger::setInstance(SmartPtr<Services::Logger>(new Services::NullLogger));
    QvTesting::addSpoolerPrinter(kPrinter);
    const std::string folder = QvPlatform::Paths::toHost(L"C:\\drivers");
    std::filesystem::create_directories(folder + "/work");
    std::ofstream(folder + "/Qd6u.xml") << "<Configuration/>\n";
    for (const char* package : {"base", "devicesettings"})
        std::filesystem::copy_file(std::string(QV_BINARY_DIR) + "/bin/packages/" + package + ".zip",
                                   folder + "/Qd6u" + package + ".zip");
    Services::Archive zip(File(L"C:\\drivers\\Qd6uextras.zip"));
    // An always-on plug-in without rules of its own, so that the package loads without libraries.
    std::string manifest = "<PluginGroup name=\"extras\"><Plugin name=\"extrasbase\" version=\"1.0\" "
                           "alwayson=\"true\"><Library name=\"absent.dll\"/></Plugin>";
    for (int i = 0; i < kPlugins; ++i) {
        manifest += "<Plugin name=\"" + pluginName(i) + "\" version=\"1.0\" alwayson=\"false\" order=\"" +
                    std::to_string(i) + "\"><Library name=\"absent.dll\"/><Property name=\"pluginrules\" " +
                    "value=\"rules/" + pluginName(i) + ".db\"/></Plugin>";
        zip.write("rules/" + pluginName(i) + ".db",
                  QvBench::rulesDatabase(folder + "/work", pluginName(i), pluginRules(i)));
    }
    zip.write("plugins.info", QvBench::bytesStore(manifest + "</PluginGroup>"));
    zip.save();
    made = std::make_unique<UIHost>(SmartPtr<Services::Logger>(new Services::NullLogger), true);
    initqvist(made.get(), Printer(kPrinter));
    return *made;
}

void OpenDialog(benchmark::State& state) {
    UIHost& h = host();
    SmartPtr<XUL::GUI> owner(new XUL::GUI(h.getToolkit(), L"owner", nullptr));
    PropertyManager settings;
    std::list<std::string> enabled;
    size_t boxes = 0;
    for (auto _ : state) {
        SmartPtr<DevCustomisation> dialog(new DevCustomisation(h, owner, settings, enabled));
        // Headless, show returns once the dialog is built; the savepoint it opened is undone.
        dialog->show();
        h.modelRollback();
        boxes = dialog->pluginBoxes.size();
    }
    if (boxes != kPlugins)
        state.SkipWithError(("the dialog offers " + std::to_string(boxes) + " plug-ins").c_str());
}

void EngineLoad(benchmark::State& state) {
    UIHost& h = host();
    std::vector<std::pair<std::string, std::string>> files;
    for (const SmartPtr<PluginPackage>& package : h.getPluginFactory().plugins())
        for (const SmartPtr<PluginInfo>& info : *package) {
            if (!static_cast<std::wstring>(info->pluginrulesFile()).empty())
                files.emplace_back(narrow(static_cast<std::wstring>(info->pluginrulesFile())),
                                   narrow(info->name()));
        }
    if (files.size() != kPlugins)
        state.SkipWithError(("the host offers " + std::to_string(files.size()) + " rule files").c_str());
    for (auto _ : state) {
        SmartPtr<State::Engine> engine(new State::Engine(":memory:", SmartPtr<Services::Logger>()));
        for (const auto& [path, name] : files)
            engine->loadRules(path, name, "1.0");
        SmartPtr<Model> model = h.model()->clone();
        model->apply(engine->doTransition(model, engine->getInitialState(), true));
        benchmark::DoNotOptimize(model.get());
    }
}

} // namespace

BENCHMARK(OpenDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineLoad)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio(
            "customisation dialog opened headless with 50 plug-ins / engine loading the same 50 rule "
            "files and running its initial transition",
            "OpenDialog", "EngineLoad");
    });
}
