// A plug-in library serving two names, "alpha" and "beta", whose plug-ins note every call, and
// their destruction, in the plug-in record; the library notes its unloading. The manifest
// properties steer a plug-in: "configure" "throw" makes configureUI throw, "rootless" "true"
// asks for a rootless run, "part" adds that document part in configureUI, "before" orders it
// before the named plug-in.
#include "core/Exceptions.h"
#include "host/Host.h"
#include "host/IPlugin.h"
#include "properties/SettingText.h"
#include "sdk/tests/support/PluginRecord.h"
#include "ui/xul/GUI.h"

#include <string>

namespace {

using namespace Qvist;

class PairPlugin : public IPlugin {
public:
    PairPlugin(Host& host, const PropertyManager& settings, const std::string& name,
               SmartPtr<Services::Library> package)
        : IPlugin(host, settings, std::move(package)), name_(name), constraint_(name) {
        std::string before = settingText(getSettings()["before"]);
        if (!before.empty())
            constraint_.addConstraint(Before, before);
    }
    ~PairPlugin() override { note("destroy"); }

    void create() override { note("create"); }
    void initialise() override { note("initialise"); }
    void configureUI(SmartPtr<XUL::GUI> gui) override {
        note("configureUI");
        if (settingIs(getSettings()["configure"], "throw"))
            throw Exception("Exception", "configureUI refused");
        std::wstring part = settingTextW(getSettings()["part"]);
        if (!part.empty())
            gui->addDocumentPart(part);
    }
    bool rootlessActivation() override { return settingIs(getSettings()["rootless"], "true"); }
    std::string getName() const override { return name_; }
    PluginConstraint& getConstraint() override { return constraint_; }
    const PluginConstraint& getConstraint() const override { return constraint_; }

private:
    void note(const std::string& what) const { QvPluginRecord::note(what + " " + name_); }

    std::string name_;
    PluginConstraint constraint_;
};

__attribute__((destructor)) void unloaded() {
    QvPluginRecord::note("unload plugpair.dll");
}

} // namespace

extern "C" IPlugin* createPlugin(Host& host, PropertyManager settings, const std::string& name,
                                 const std::string& version, SmartPtr<Services::Library> package) {
    QvPluginRecord::note("entry " + name + " " + version);
    if (name != "alpha" && name != "beta")
        return nullptr;
    return new PairPlugin(host, settings, name, package);
}
