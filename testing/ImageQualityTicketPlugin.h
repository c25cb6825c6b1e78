// An image-quality plug-in on a headless host whose toolkit serves the package's schema fragment
// (the file at `schemaPath`, as the build makes it): for the fuzz target and the benchmark of the
// image-quality print-ticket conversion, which link no test library. The platform root must be set
// up first.
#pragma once
#include "ImageQualityPlugin.h"
#include "ImgTune.h"
#include "host/Host.h"
#include "services/logger/Logger.h"
#include "testing/ChromeFiles.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace QvTesting {

class ImageQualityTicketPlugin {
public:
    explicit ImageQualityTicketPlugin(const std::string& schemaPath)
        : host(std::make_unique<Qvist::Host>(Qvist::Services::Logger::getInstance(), true)) {
        std::ifstream schema(schemaPath, std::ios::binary);
        serveChromeFiles(
            *host->getToolkit(), L"imagequality",
            {{"schema_imgquality.xml", std::string(std::istreambuf_iterator<char>(schema), {})}});
        Qvist::SmartPtr<Qvist::IPlugin> made(createPlugin(*host, Qvist::PropertyManager(), "imagequality",
                                                          "1.0",
                                                          Qvist::SmartPtr<Qvist::Services::Library>()));
        made->dropSelfReference();
        plugin = Qvist::SmartPtr<ImageQualityPlugin>(dynamic_cast<ImageQualityPlugin*>(made.get()));
    }
    ~ImageQualityTicketPlugin() { plugin = nullptr; }

    std::unique_ptr<Qvist::Host> host;
    Qvist::SmartPtr<ImageQualityPlugin> plugin;
};

} // namespace QvTesting
