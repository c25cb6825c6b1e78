// The interface of every UI plug-in and the base of every plug-in object. A new plug-in holds
// one reference on itself, which the host drops when it quits. A plug-in keeps the library that
// made it loaded: when the plug-in goes, the library is handed to the retired libraries and
// released later, from code outside it.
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
    // Shows the help topic of the settings "helpfile" and "helpid" through the host.
    void showHelp();

    // Drops the reference the constructor took on the object, once; later calls do nothing.
    // The object must be held elsewhere when it is called.
    void dropSelfReference();
    bool holdsSelfReference() const { return selfReference_; }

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
    bool selfReference_ = true;
};

// The plug-in library entry point ("createPlugin" or the manifest's "entrypoint"): a new plug-in
// holding its own reference, or null when the library does not serve `name`.
using CreatePluginFunction = IPlugin* (*)(Host& host, PropertyManager settings, const std::string& name,
                                          const std::string& version, SmartPtr<Services::Library> package);

} // namespace Qvist
