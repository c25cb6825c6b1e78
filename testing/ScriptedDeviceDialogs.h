// Device dialogs for tests: every dialog the device settings tab opens is recorded with what it
// was opened for, and answers as the test chose (the network search offer and the local discovery
// accept or decline, the customisation enables the listed plug-ins, the download-service choice
// writes its server into the model). Installed for one test by the scope.
#pragma once
#include "devdialogs/DeviceDialogs.h"
#include "model/UIHost.h"
#include "properties/Transition.h"

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QvTesting {

struct DeviceDialogCall {
    std::string dialog;
    Qvist::Host* host = nullptr;
    Qvist::XUL::GUI* gui = nullptr;
    Qvist::PropertyManager* settings = nullptr;
};

struct DeviceDialogScript {
    std::vector<DeviceDialogCall> calls;
    bool acceptSearch = false;
    bool acceptDiscovery = false;
    // What the customisation dialog leaves enabled; none: the user cancels it.
    std::optional<std::list<std::string>> enabledPlugins;
    // The server the download-service dialog chooses; none: the user cancels it.
    std::optional<std::pair<std::wstring, std::wstring>> fennickChoice;
    // The name and address the download-service dialog was opened with.
    std::wstring fennickName, fennickUri;
};

class ScriptedDeviceDialogs : public Qvist::DeviceDialogs {
public:
    explicit ScriptedDeviceDialogs(DeviceDialogScript& script) : script(script) {}

    bool devLdpopup(Qvist::UIHost& host, Qvist::SmartPtr<Qvist::XUL::GUI> parent,
                    Qvist::PropertyManager& settings) override {
        note("DevLdpopup", host, parent, settings);
        return script.acceptSearch;
    }
    bool devLocalDiscovery(Qvist::UIHost& host, Qvist::SmartPtr<Qvist::XUL::GUI> parent,
                           Qvist::PropertyManager& settings) override {
        note("DevLocalDiscovery", host, parent, settings);
        return script.acceptDiscovery;
    }
    void devFennick(Qvist::UIHost& host, Qvist::SmartPtr<Qvist::XUL::GUI> owner, const std::wstring& name,
                    const std::wstring& uri) override {
        script.calls.push_back({"DevFennick", &host, owner.get(), nullptr});
        script.fennickName = name;
        script.fennickUri = uri;
        if (!script.fennickChoice)
            return;
        Qvist::SmartPtr<Qvist::State::Transition> choice(new Qvist::State::Transition());
        choice->addValueTransition("FennickName", script.fennickChoice->first);
        choice->addValueTransition("FennickUri", script.fennickChoice->second);
        host.doTransition(choice, false, true);
    }
    void devCustomisation(Qvist::Host& host, Qvist::SmartPtr<Qvist::XUL::GUI> owner,
                          Qvist::PropertyManager& settings, std::list<std::string>* enabledPlugins) override {
        note("DevCustomisation", host, owner, settings);
        if (script.enabledPlugins && enabledPlugins)
            *enabledPlugins = *script.enabledPlugins;
    }
    void devDrawerSettings(Qvist::UIHost& host, Qvist::SmartPtr<Qvist::XUL::GUI> owner,
                           Qvist::PropertyManager& settings) override {
        note("DevDrawerSettings", host, owner, settings);
    }
    void devAccountSettings(Qvist::UIHost& host, Qvist::SmartPtr<Qvist::XUL::GUI> owner,
                            Qvist::PropertyManager& settings) override {
        note("DevAccountSettings", host, owner, settings);
    }
    void devUserPaperTypeSettings(Qvist::UIHost& host, Qvist::SmartPtr<Qvist::XUL::GUI> owner,
                                  Qvist::PropertyManager& settings) override {
        note("DevUserPaperTypeSettings", host, owner, settings);
    }

private:
    void note(const char* dialog, Qvist::Host& host, Qvist::SmartPtr<Qvist::XUL::GUI> gui,
              Qvist::PropertyManager& settings) {
        script.calls.push_back({dialog, &host, gui.get(), &settings});
    }

    DeviceDialogScript& script;
};

// Makes every device dialog a scripted one while it lives.
class ScriptedDeviceDialogsScope {
public:
    ScriptedDeviceDialogsScope() {
        Qvist::DeviceDialogs::setMaker([this] { return std::make_unique<ScriptedDeviceDialogs>(script); });
    }
    ~ScriptedDeviceDialogsScope() { Qvist::DeviceDialogs::setMaker({}); }
    ScriptedDeviceDialogsScope(const ScriptedDeviceDialogsScope&) = delete;
    ScriptedDeviceDialogsScope& operator=(const ScriptedDeviceDialogsScope&) = delete;

    DeviceDialogScript script;
};

} // namespace QvTesting
