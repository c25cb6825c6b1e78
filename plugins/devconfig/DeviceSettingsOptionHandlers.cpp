// The tab's option check boxes, the automatic update box's enabling, the download-service and
// version buttons, whether the tab is the sheet's current page, and the drawers whose custom
// paper is gone.
#include "DeviceSettingsPlugin.h"

#include "core/Printer.h"
#include "devdialogs/DeviceDialogs.h"
#include "forms/Forms.h"
#include "kvtc/snmp/PortAddress.h"
#include "properties/SettingText.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/components/statics/Label.h"

#include <windows.h>

#include <algorithm>

namespace Qvist::XUL {

namespace {

const wchar_t* const kVersionDialog = L"chrome://base/content/dlg_versionInfo.xul";
const char* const kNotSet = "NotSetNotSetNotSetNotSetNotSetNotSet";
// PSM_GETCURRENTPAGEHWND.
constexpr UINT kCurrentPageMessage = WM_USER + 118;

HWND windowOf(Visible* widget) {
    auto* peer = widget ? dynamic_cast<Win32Peer*>(widget->getPeer().get()) : nullptr;
    return peer ? peer->getHWND() : nullptr;
}

} // namespace

void DeviceSettingsPlugin::runToggle(const std::string& feature, EventArg<Toggle> event) {
    run(feature, PropertyValue(event.getSender().isChecked() ? "True" : "False"));
}

void DeviceSettingsPlugin::onInserterUnitToggled(EventArg<Toggle> event) {
    runToggle("InserterUnit", event);
}

void DeviceSettingsPlugin::onAutoDuplexingUnitToggled(EventArg<Toggle> event) {
    runToggle("AutoDuplexingUnit", event);
}

void DeviceSettingsPlugin::onHarddiskToggled(EventArg<Toggle> event) {
    runToggle("Harddisk", event);
}

void DeviceSettingsPlugin::onUpdateAutomaticallyEnableChange(ModelEnableChange& change) {
    if (SmartPtr<CheckBox> box = find<CheckBox>(L"UpdateAutomatically", false))
        box->setEnabled(change.enabled);
}

void DeviceSettingsPlugin::onFennickClicked(EventArg<Button>) {
    DeviceDialogs::make()->devFennick(uiHost(), m_gui, m_fennickName, m_fennickUri);
    m_fennickName = settingTextW(model().getValue("FennickName"));
    m_fennickUri = settingTextW(model().getValue("FennickUri"));
    if (m_fennickUri == std::wstring(1, L'\x1b'))
        return;
    config()["FennickName"] = m_fennickName;
    config()["FennickUri"] = m_fennickUri;
}

void DeviceSettingsPlugin::onVersionClicked(EventArg<Button>) {
    SmartPtr<GUI> dialog = m_gui->openSubDialog(kVersionDialog);
    if (!dialog)
        return;
    if (SmartPtr<Label> version = SmartPtr<Label>(dialog->findComponent(L"lblDriverVersion"))) {
        if (value("Product") != "WQZ") {
            version->setLabel(settingTextW(config()["orvelle.driver.name"]));
        } else {
            const std::string tech = settingText(config()["orvelle.driver.tech"]);
            if (tech == "UNIDRV")
                version->setLabel(L"$IDS_KEST_PD;");
            else if (tech == "PSCRIPT")
                version->setLabel(L"$IDS_KEST_PD_PS;");
            else if (tech == "XPS")
                version->setLabel(L"$IDS_KEST_PD_XPS;");
        }
    }
    if (SmartPtr<Visible> plugins = dialog->findComponent(L"pluginsVer")) {
        plugins->hide();
        if (RawPtr<Visible> container = plugins->getParent())
            container->hide();
    }
    dialog->show();
}

bool DeviceSettingsPlugin::isDeviceSettingsPageCurrent() {
    SmartPtr<Visible> root = m_gui ? m_gui->getRoot() : SmartPtr<Visible>();
    SmartPtr<TabPage> page = find<TabPage>(L"tab_devicesettings", false);
    HWND rootWindow = windowOf(root.get());
    HWND pageWindow = windowOf(page.get());
    if (!rootWindow || !pageWindow)
        return false;
    HWND current = reinterpret_cast<HWND>(SendMessageW(GetParent(rootWindow), kCurrentPageMessage, 0, 0));
    return current == pageWindow;
}

bool DeviceSettingsPlugin::resetMissingDrawerCustomPapers(SmartPtr<State::Transition> transition,
                                                          PropertyManager& current) {
    const PropertyManager& settings = current;
    const std::vector<Form> forms = getCustomForms(Printer(settingTextW(config()["orvelle.printer.name"])));
    const auto custom = [&](int drawer) {
        return settingText(settings["Drawer" + std::to_string(drawer) + "_PaperSize"]) == "Custom";
    };
    const auto found = [&](int drawer) {
        const std::wstring name =
            settingTextW(settings["CustomDrawer" + std::to_string(drawer) + "_PaperSize"]);
        return custom(drawer) &&
               std::any_of(forms.begin(), forms.end(), [&](const Form& form) { return form.name == name; });
    };
    if (found(1) && found(2) && found(3) && found(4))
        return false;
    const bool network = IsNetworkPortDriver(config());
    const bool cleared = network ? settingText(settings["UpdateAutomatically"]) == "False"
                                 : settingText(settings["UpdateAutomaticallyCheckBox"]) == "None";
    for (int drawer = 1; drawer <= 4; ++drawer) {
        if (found(drawer) || !custom(drawer))
            continue;
        const std::string number = std::to_string(drawer);
        transition->addValueTransition("Drawer" + number + "_PaperSize", "A4");
        transition->addValueTransition("CustomDrawer" + number + "_PaperSize", cleared ? "" : kNotSet);
    }
    return true;
}

} // namespace Qvist::XUL
