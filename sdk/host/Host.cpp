#include "host/Host.h"

#include "core/OneAtATimeHash.h"
#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/TextConv.h"
#include "host/RetiredLibraries.h"
#include "properties/SettingText.h"
#include "services/logger/Trace.h"
#include "ui/components/base/Visible.h"
#include "ui/xul/RootDocument.h"

#include <algorithm>
#include <vector>

namespace Qvist {

Host::Host(SmartPtr<Services::Logger> logger, bool headless)
    : factory_(*this), logger_(std::move(logger)), headless_(headless) {}

Host::~Host() {
    QV_TRACE_ENTER();
    config_["CacheUIState"] = "False";
    config_["doQuit"] = "True";
    Host::quit();
    helpFile_ = nullptr;
    logger_ = nullptr;
    toolkit_ = nullptr;
    gui_ = nullptr;
    queues_.clear();
    enabledPlugins_.clear();
    plugins_.clear();
    QV_TRACE_EXIT();
}

Host::PluginQueue::~PluginQueue() {
    for (int i = 5; i >= 0; --i)
        queues_[i].items.clear();
}

bool Host::init() {
    QV_TRACE_ENTER();
    bool result = factory_.installPackages();
    QV_TRACE_EXIT();
    return result;
}

bool Host::run() {
    QV_TRACE_ENTER();
    preRun();
    mainLoop();
    postRun();
    QV_TRACE_EXIT();
    return true;
}

void Host::createPlugins() {
    if (!plugins_.empty())
        return;
    factory_.createPlugins(plugins_);
    initEnabledPlugins();
    plugins_.sort(
        [](const SmartPtr<IPlugin>& a, const SmartPtr<IPlugin>& b) { return a->order() < b->order(); });
    for (const SmartPtr<IPlugin>& plugin : plugins_) {
        std::string name = plugin->getName();
        bool listed =
            std::find(enabledPlugins_.begin(), enabledPlugins_.end(), name) != enabledPlugins_.end();
        plugin->setEnabled(plugin->alwayson() || listed);
    }
}

void Host::preRun() {
    createPlugins();
    if (settingIs(config_["CacheUIState"], "True")) {
        // A nested run starts: the outer run's queues and GUI wait for its quit.
        try {
            if (!queues_.empty())
                savedQueues_ = queues_;
            if (gui_)
                savedGUI_ = gui_;
        } catch (...) {
        }
    }
    queues_.clear();
    for (const SmartPtr<IPlugin>& plugin : plugins_) {
        queues_.push_back(SmartPtr<PluginQueue>(new PluginQueue(plugin)));
        plugin->doCreate();
    }
    gui_ = SmartPtr<XUL::GUI>(new XUL::GUI(getToolkit(), L"root_document", nullptr));
    if (!settingIs(config_["UIMode"], "PrePrint"))
        gui_->addDocumentPart(XUL::rootTabPanelPart());
    for (const SmartPtr<PluginQueue>& queue : queues_) {
        SmartPtr<IPlugin> plugin = queue->getPlugin();
        try {
            plugin->doInitialise();
            plugin->configureUI(gui_);
        } catch (...) {
            Services::Logger::getInstance()->printf(
                Services::Logger::kWarning, "Could not initialise plugin: %s\n", plugin->getName().c_str());
        }
    }
    gui_->build();
}

void Host::mainLoop() {
    if (gui_ && gui_->getRoot())
        gui_->getRoot()->show();
}

void Host::quit() {
    QV_TRACE_ENTER();
    if (!settingIs(config_["doQuit"], "True"))
        return;
    config_["doQuit"] = "False";
    gui_ = nullptr;
    try {
        if (settingIs(config_["CacheUIState"], "True")) {
            config_["CacheUIState"] = "False";
            if (restoreOuterRun()) {
                QV_TRACE_EXIT();
                return;
            }
        }
        if (settingIs(config_["CacheUIState"], "False")) {
            savedQueues_.clear();
            savedGUI_ = nullptr;
        }
    } catch (...) {
        // The restore is abandoned; the full release below still runs.
    }
    releasePlugins();
    QV_TRACE_EXIT();
}

bool Host::restoreOuterRun() {
    bool restored = false;
    if (!savedQueues_.empty()) {
        queues_ = savedQueues_;
        savedQueues_.clear();
        restored = true;
    }
    if (savedGUI_) {
        gui_ = savedGUI_;
        savedGUI_ = nullptr;
        restored = true;
        for (const SmartPtr<PluginQueue>& queue : queues_) {
            SmartPtr<IPlugin> plugin = queue->getPlugin();
            plugin->doInitialise();
            try {
                plugin->configureUI(gui_);
            } catch (...) {
            }
        }
    }
    return restored;
}

void Host::releasePlugins() {
    queues_.clear();
    std::vector<SmartPtr<Util::SharedLibrary>> libraries;
    for (const SmartPtr<IPlugin>& plugin : plugins_) {
        libraries.push_back(plugin->sharedLibrary());
        plugin->dropSelfReference();
    }
    plugins_.clear();
    // Every plug-in this host made is gone (unless someone else holds it, and then it holds
    // its library): only now may the libraries go.
    for (SmartPtr<Util::SharedLibrary>& library : libraries)
        library = nullptr;
    RetiredLibraries::release();
}

bool Host::rootlessActivation() {
    createPlugins();
    bool any = false;
    for (const SmartPtr<IPlugin>& plugin : plugins_)
        any = plugin->rootlessActivation() || any;
    return any;
}

std::list<std::wstring> Host::getPlugins() {
    std::list<std::wstring> names;
    for (const SmartPtr<IPlugin>& plugin : plugins_)
        names.push_back(widen(plugin->getName()));
    return names;
}

SmartPtr<XUL::Toolkit> Host::getToolkit() {
    if (!toolkit_)
        toolkit_ = SmartPtr<XUL::Toolkit>(new XUL::Toolkit(logger_, headless_));
    return toolkit_;
}

void Host::showHelp(const std::wstring& helpFile, const std::wstring& section) {
    if (!helpFile_ || helpFile_->getHelpFileURL() != helpFile)
        helpFile_ = SmartPtr<Util::HelpFile>(new Util::HelpFile(getToolkit(), helpFile));
    helpFile_->show();
    helpFile_->changeSection(section);
}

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
