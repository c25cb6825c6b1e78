// Runs a set of UI plug-ins as one user interface: its configuration, its plug-in factory, the
// plug-ins' enabled list and its logger.
#pragma once
#include "core/Base.h"
#include "core/NonCopyable.h"
#include "core/SmartPtr.h"
#include "host/IPlugin.h"
#include "host/PluginFactory.h"
#include "properties/PropertyManager.h"
#include "services/logger/Logger.h"

#include <cstdint>
#include <list>
#include <string>

namespace Qvist {

class Host : public virtual Base, public virtual NonCopyable {
public:
    Host(SmartPtr<Services::Logger> logger, bool headless);
    virtual ~Host();

    PropertyManager& getConfig() { return config_; }
    const PropertyManager& getConfig() const { return config_; }
    PluginFactory& getPluginFactory() { return factory_; }
    std::list<SmartPtr<IPlugin>>& getPluginList() { return plugins_; }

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

protected:
    void initEnabledPlugins();

private:
    void logAt(int level, const std::string& text);

    PropertyManager config_;
    PluginFactory factory_;
    std::list<SmartPtr<IPlugin>> plugins_;
    std::list<std::string> enabledPlugins_;
    SmartPtr<Services::Logger> logger_;
    bool headless_;
};

} // namespace Qvist
