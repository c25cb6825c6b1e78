// The printer "Bench" with the driver's base and one-touch packages as the build makes them, a UI
// host set up on it and a one-touch plug-in made through its library's export: what the one-touch
// benchmarks measure on.
#pragma once
#include "OneTouchPlugin.h"
#include "QuickProfile.h"
#include "core/File.h"
#include "core/Printer.h"
#include "model/UIHost.h"
#include "services/Archive.h"
#include "services/logger/NullLogger.h"

#include "testing/DemoPrinterSetup.h"

#include <qvplatform/Paths.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace QvBench {

struct OneTouchBenchPlugin {
    std::unique_ptr<Qvist::UIHost> host;
    Qvist::SmartPtr<Qvist::OneTouchPlugin> plugin;
};

// Made once per process.
inline OneTouchBenchPlugin& oneTouchBenchPlugin() {
    static OneTouchBenchPlugin* made = [] {
        Qvist::SmartPtr<Qvist::Services::Logger> logger(new Qvist::Services::NullLogger);
        Qvist::Services::Logger::setInstance(logger);
        QvTesting::addSpoolerPrinter(L"Bench");
        const std::string folder = QvPlatform::Paths::toHost(L"C:\\drivers");
        std::filesystem::create_directories(folder);
        for (const char* package : {"base", "onetouch"})
            std::filesystem::copy_file(std::string(QV_BINARY_DIR) + "/bin/packages/" + package + ".zip",
                                       folder + "/Qd6u" + package + ".zip",
                                       std::filesystem::copy_options::overwrite_existing);
        std::ofstream(folder + "/Qd6u.xml") << "<Configuration/>\n";
        auto* s = new OneTouchBenchPlugin;
        s->host = std::make_unique<Qvist::UIHost>(logger, false);
        Qvist::initqvist(s->host.get(), Qvist::Printer(L"Bench"));
        Qvist::SmartPtr<Qvist::IPlugin> plugin(
            createPlugin(*s->host, Qvist::PropertyManager(), "onetouch", "1.0",
                         Qvist::SmartPtr<Qvist::Services::Library>(
                             new Qvist::Services::Archive(Qvist::File(L"C:\\drivers\\Qd6uonetouch.zip")))));
        plugin->dropSelfReference();
        s->plugin =
            Qvist::SmartPtr<Qvist::OneTouchPlugin>(dynamic_cast<Qvist::OneTouchPlugin*>(plugin.get()));
        return s;
    }();
    return *made;
}

} // namespace QvBench
