// A plug-in library whose plug-in hears what the device settings panel tells the plug-ins it
// switches (PluginCallback): each event's name is added to the plug-in's setting "notified",
// separated by spaces, for the test that switched it to read through the host's plug-in list.
// It adds no page.
#include "model/DrvUIPlugin.h"
#include "properties/SettingText.h"

#include <string>

namespace {

using namespace Qvist;

class CallbackPlugin : public DrvUIPlugin, public PluginCallback {
public:
    CallbackPlugin(Host& host, PropertyManager& settings, const std::string& name,
                   SmartPtr<Services::Library> package)
        : DrvUIPlugin(host, name, settings, std::move(package)) {}

    void create() override {}
    void initialise() override {}

    Property notify(std::string& event, Property&) override {
        PropertyManager& settings = getSettings();
        const std::string heard = settings.exists("notified") ? settingText(settings["notified"]) : "";
        settings["notified"] = heard.empty() ? event : heard + " " + event;
        return Property();
    }
};

} // namespace

extern "C" IPlugin* createPlugin(Host& host, PropertyManager settings, const std::string& name,
                                 const std::string&, SmartPtr<Services::Library> package) {
    return new CallbackPlugin(host, settings, name, package);
}
