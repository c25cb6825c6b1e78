// Runs a set of UI plug-ins as one user interface: its configuration, its plug-in factory, the
// plug-ins and their enabled list, the toolkit and the GUI whose root document the plug-ins
// build, and a help window. A run is preRun (plug-ins created and configured, the GUI built),
// mainLoop (the root shown) and postRun; quit releases the plug-ins, or after a nested run
// ("CacheUIState" "True") gives the outer run its queues and GUI back.
#pragma once
#include "core/Base.h"
#include "core/HelpFile.h"
#include "core/Mutex.h"
#include "core/NonCopyable.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "dom/Scope.h"
#include "host/IPlugin.h"
#include "host/PluginFactory.h"
#include "properties/PropertyManager.h"
#include "resources/Resource.h"
#include "services/logger/Logger.h"
#include "ui/components/Toolkit.h"
#include "ui/xul/GUI.h"

#include <cstdint>
#include <list>
#include <string>

namespace Qvist {

class Host : public virtual Base, public virtual NonCopyable {
public:
    class PluginQueue;

    Host(SmartPtr<Services::Logger> logger, bool headless);
    // Always releases every plug-in, whatever "doQuit" says.
    virtual ~Host();

    // Installs the found packages; false also when packages were installed.
    virtual bool init();
    // Creates the plug-ins once (again after quit emptied the list), ordered and enabled.
    virtual void createPlugins();
    // preRun, mainLoop and postRun; true.
    virtual bool run();
    // Acts only when "doQuit" is "True".
    virtual void quit();

    // Creates the plug-ins and asks each, enabled or not; false for none.
    bool rootlessActivation();
    // The plug-in names in list order.
    std::list<std::wstring> getPlugins();
    // Created on first use with the host's logger and headless flag.
    SmartPtr<XUL::Toolkit> getToolkit();
    SmartPtr<XUL::GUI> getGUI() const { return gui_; }
    // Shows `section` of the help file, reusing the help object while the file stays the same.
    void showHelp(const std::wstring& helpFile, const std::wstring& section);

    PropertyManager& getConfig() { return config_; }
    const PropertyManager& getConfig() const { return config_; }
    PluginFactory& getPluginFactory() { return factory_; }
    std::list<SmartPtr<IPlugin>>& getPluginList() { return plugins_; }
    const std::list<SmartPtr<PluginQueue>>& getQueues() const { return queues_; }

    // Computes the list on first use.
    std::list<std::string> getEnabledPlugins();
    uint32_t getEnabledPluginsChecksum();
    // Takes the names as the enabled list and stores them in the printer's data unless the
    // host runs in "PDC" mode; a refused write is logged and the new list kept.
    void savePlugins(std::list<std::string> names);

    SmartPtr<Services::Logger> getLogger() const { return logger_; }
    Services::Logger& log() { return *logger_; }
    void setLogger(SmartPtr<Services::Logger> logger) { logger_ = std::move(logger); }
    bool isHeadless() const { return headless_; }

    void logVerbose(const std::string& text) { logAt(Services::Logger::kVerbose, text); }
    void logWarning(const std::string& text) { logAt(Services::Logger::kWarning, text); }

    // Page-model operations of the interface, with fixed results: nothing is made or kept.
    SmartPtr<Dom::JobScope> createJob() { return nullptr; }
    SmartPtr<Dom::DocumentScope> createDoc() { return nullptr; }
    SmartPtr<Dom::PageScope> createPage() { return nullptr; }
    SmartPtr<Resource> getResource(const std::string&) { return nullptr; }
    void addJob(SmartPtr<Dom::JobScope>) {}
    void addDoc(SmartPtr<Dom::DocumentScope>, SmartPtr<Dom::JobScope>) {}
    void addPage(SmartPtr<Dom::PageScope>, SmartPtr<Dom::DocumentScope>) {}
    void addNode(SmartPtr<Dom::PageScope>, SmartPtr<Dom::INode>) {}
    void addResource(const std::string&, SmartPtr<Resource>) {}
    void removeResource(const std::string&) {}

protected:
    virtual void preRun();
    virtual void mainLoop();
    virtual void postRun() {}
    void initEnabledPlugins();

private:
    void logAt(int level, const std::string& text);
    // Gives the outer run of a nested run its queues and GUI back; true when something was
    // restored. Throws what an initialise throws.
    bool restoreOuterRun();
    // Drops the plug-ins' own references and the list, then their libraries.
    void releasePlugins();

    PropertyManager config_;
    PluginFactory factory_;
    std::list<SmartPtr<IPlugin>> plugins_;
    std::list<std::string> enabledPlugins_;
    std::list<SmartPtr<PluginQueue>> queues_;
    SmartPtr<XUL::GUI> gui_;
    SmartPtr<XUL::Toolkit> toolkit_;
    SmartPtr<Services::Logger> logger_;
    bool headless_;
    SmartPtr<Util::HelpFile> helpFile_;
    // The outer run's queues and GUI while a nested run is under way: this host's alone.
    std::list<SmartPtr<PluginQueue>> savedQueues_;
    SmartPtr<XUL::GUI> savedGUI_;
};

// One per plug-in while a run is prepared or under way. Nothing fills its six queues; they are
// emptied from the sixth to the first when it goes.
class Host::PluginQueue : public RefCount, public virtual NonCopyable {
public:
    explicit PluginQueue(SmartPtr<IPlugin> plugin) : plugin_(std::move(plugin)) {}
    ~PluginQueue() override;

    SmartPtr<IPlugin> getPlugin() const { return plugin_; }

private:
    struct Queue {
        Mutex mutex;
        std::list<SmartPtr<RefCount>> items;
    };
    Queue queues_[6];
    SmartPtr<IPlugin> plugin_;
};

} // namespace Qvist
