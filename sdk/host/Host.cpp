#include "host/Host.h"

#include "core/OneAtATimeHash.h"
#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/TextConv.h"
#include "properties/SettingText.h"

#include <vector>

namespace Qvist {

Host::Host(SmartPtr<Services::Logger> logger, bool headless)
    : factory_(*this), logger_(std::move(logger)), headless_(headless) {}

Host::~Host() = default;

void Host::logAt(int level, const std::string& text) {
    if (logger_)
        logger_->print(level, text);
}

void Host::initEnabledPlugins() {
    enabledPlugins_.clear();
    std::wstring printer = settingTextW(config_["orvelle.printer.name"]);
    enabledPlugins_ = factory_.getPluginsEnabledByRegistry(printer);
    if (enabledPlugins_.empty())
        enabledPlugins_ =
            factory_.getPluginsEnabledByManifest(settingTextW(config_["orvelle.thirdparty.path"]),
                                                 settingTextW(config_["orvelle.ui.generic.prefix"]));
}

std::list<std::string> Host::getEnabledPlugins() {
    if (enabledPlugins_.empty())
        initEnabledPlugins();
    return enabledPlugins_;
}

uint32_t Host::getEnabledPluginsChecksum() {
    if (enabledPlugins_.empty())
        initEnabledPlugins();
    uint32_t sum = 0xFFFFFFFFu;
    for (const std::string& name : enabledPlugins_)
        sum += oneAtATimeHash(name.data(), name.size());
    return sum;
}

void Host::savePlugins(std::list<std::string> names) {
    enabledPlugins_.sort();
    names.sort();
    if (enabledPlugins_ == names)
        return;
    enabledPlugins_ = names;
    if (settingIs(config_["UIMode"], "PDC"))
        return;
    std::vector<std::wstring> stored;
    for (const std::string& name : names)
        stored.push_back(widen(name));
    try {
        PrinterRegistry registry(settingTextW(config_["orvelle.printer.name"]), L"Plugins");
        registry.setValue(stored);
    } catch (const RegistryError& e) {
        logAt(Services::Logger::kError, narrow(e.what()) + "\n");
    }
}

} // namespace Qvist
