// The interface of every UI plug-in and the base of every plug-in object. A new plug-in holds
// one reference on itself, which the host drops when it quits.
#pragma once
#include "core/File.h"
#include "core/NonCopyable.h"
#include "core/RefCount.h"
#include "core/SharedLibrary.h"
#include "core/SmartPtr.h"
#include "host/PluginConstraint.h"
#include "properties/PropertyManager.h"
#include "services/Library.h"

#include <string>

namespace Qvist {

class Host;
namespace XUL {
class GUI;
}

class IPlugin : public virtual RefCount, public NonCopyable {
public:
    IPlugin(Host& host, const PropertyManager& settings, SmartPtr<Services::Library> package);
    // Plug-ins are never copied: both throw.
    IPlugin(const IPlugin& other);
    IPlugin& operator=(const IPlugin& other);
    ~IPlugin() override;

    virtual void create() = 0;
    virtual void initialise() = 0;
    virtual void configureUI(SmartPtr<XUL::GUI> gui) = 0;
    virtual bool rootlessActivation() = 0;
    virtual std::string getName() const = 0;
    virtual PluginConstraint& getConstraint() = 0;
    virtual const PluginConstraint& getConstraint() const = 0;

    Host& getHost() { return host_; }
    PropertyManager& getSettings() { return settings_; }
    SmartPtr<Services::Library> getLibrary() const { return package_; }
    SmartPtr<Util::SharedLibrary> sharedLibrary() const { return sharedLibrary_; }
    SmartPtr<Util::SharedLibrary> getDll() const { return sharedLibrary_; }
    void sharedLibrary(SmartPtr<Util::SharedLibrary> library) { sharedLibrary_ = std::move(library); }
    File ruleFile() const { return ruleFile_; }
    void ruleFile(const File& file) { ruleFile_ = file; }
    File pluginrulesFile() const { return pluginrulesFile_; }
    void pluginrulesFile(const File& file) { pluginrulesFile_ = file; }
    std::string schemaFile() const { return schemaFile_; }
    void schemaFile(const std::string& file) { schemaFile_ = file; }
    std::string version() const { return version_; }
    // An empty text keeps the version.
    void version(std::string text);
    int order() const { return order_; }
    void order(int value) { order_ = value; }
    bool alwayson() const { return alwayson_; }
    void alwayson(bool value) { alwayson_ = value; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool value) { enabled_ = value; }

    // create() and initialise() of an enabled plug-in; nothing for a disabled one.
    void doCreate();
    void doInitialise();

private:
    PropertyManager settings_;
    SmartPtr<Util::SharedLibrary> sharedLibrary_;
    File ruleFile_;
    File pluginrulesFile_;
    std::string schemaFile_;
    Host& host_;
    SmartPtr<Services::Library> package_;
    std::string version_;
    int order_ = 999;
    bool alwayson_ = true;
    bool enabled_ = true;
};

} // namespace Qvist
