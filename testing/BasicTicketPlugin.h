// A Basic tab plug-in on a headless host whose toolkit serves the base package's schema document
// from the source tree: for fuzz targets and benchmarks of the Basic print-ticket conversion,
// which link no test library. The platform root must be set up first.
#pragma once
#include "StdPanels.h"
#include "basic/BasicPlugin.h"
#include "host/Host.h"
#include "services/logger/Logger.h"
#include "testing/ChromeFiles.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace QvTesting {

class BasicTicketPlugin {
public:
    explicit BasicTicketPlugin(const std::string& sourceDir)
        : host(std::make_unique<Qvist::Host>(Qvist::Services::Logger::getInstance(), true)) {
        std::ifstream schema(sourceDir + "/plugins/stdpanels/package/schema.xml", std::ios::binary);
        serveChromeFiles(*host->getToolkit(), L"base",
                         {{"schema.xml", std::string(std::istreambuf_iterator<char>(schema), {})}});
        Qvist::PropertyManager settings;
        Qvist::SmartPtr<Qvist::IPlugin> made(
            createPlugin(*host, settings, "basic", "1.0", Qvist::SmartPtr<Qvist::Services::Library>()));
        made->dropSelfReference();
        plugin = Qvist::SmartPtr<BasicPlugin>(dynamic_cast<BasicPlugin*>(made.get()));
    }
    ~BasicTicketPlugin() { plugin = nullptr; }

    std::unique_ptr<Qvist::Host> host;
    Qvist::SmartPtr<BasicPlugin> plugin;
};

} // namespace QvTesting
