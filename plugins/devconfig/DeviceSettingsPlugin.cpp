#include "DeviceSettingsPlugin.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"
#include "ui/xul/RootDocument.h"

namespace Qvist::XUL {

namespace {

const wchar_t* const kTabDocument = L"chrome://devicesettings/content/tab_devicesettings.xul";

} // namespace

DeviceSettingsPlugin::DeviceSettingsPlugin(Host& host, const std::string& name, PropertyManager& settings,
                                           SmartPtr<Services::Library> package)
    : UIPlugin(host, name, settings, package) {}

DeviceSettingsPlugin::~DeviceSettingsPlugin() = default;

void DeviceSettingsPlugin::configureUI(SmartPtr<GUI> gui) {
    const std::string mode = uiMode();
    if (mode == "PrePrint") {
        m_gui = gui;
        if (value("CancelJob") == "True")
            return;
        if (settingIs(model().getValue("UseUserAuthentication"), "True")) {
            gui->built.connectFront(this, &DeviceSettingsPlugin::promptUserAuthentication);
            connections_.push_back("front promptUserAuthentication");
        }
        gui->built.connect(this, &DeviceSettingsPlugin::promptEcoPrinting);
        connections_.push_back("promptEcoPrinting");
        return;
    }
    if (mode != "DevProp" && mode != "PDC")
        return;
    m_gui = gui;
    if (mode == "DevProp") {
        // The host adds the same part first; the loader refuses a second root, which is fine.
        try {
            gui->addDocumentPart(rootTabPanelPart());
        } catch (const Exception&) {
        }
    }
    gui->addDocumentPart(kTabDocument);
    gui->built.connect(this, &DeviceSettingsPlugin::onGUIBuilt);
    connections_.push_back("onGUIBuilt");
}

UIHost& DeviceSettingsPlugin::uiHost() {
    return dynamic_cast<UIHost&>(getHost());
}

Model& DeviceSettingsPlugin::model() {
    return *uiHost().model();
}

PropertyManager& DeviceSettingsPlugin::config() {
    return getHost().getConfig();
}

std::string DeviceSettingsPlugin::uiMode() {
    return settingText(config()["UIMode"]);
}

std::string DeviceSettingsPlugin::value(const std::string& feature) {
    return settingText(model().getValue(feature));
}

void DeviceSettingsPlugin::run(const std::string& feature, const PropertyValue& newValue) {
    run(SmartPtr<State::Transition>(new State::Transition(feature, newValue)));
}

void DeviceSettingsPlugin::run(SmartPtr<State::Transition> transition, bool includeNoOps) {
    uiHost().doTransition(transition, includeNoOps, true);
}

void DeviceSettingsPlugin::setShown(const std::wstring& id, bool shown) {
    if (SmartPtr<Visible> control = find<Visible>(id))
        control->setVisible(shown);
}

} // namespace Qvist::XUL
