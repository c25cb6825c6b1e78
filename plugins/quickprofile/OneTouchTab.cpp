// The one-touch tab of the document property sheet: its set-up by mode and its wiring once built.
#include "OneTouchPlugin.h"

#include "properties/SettingText.h"

namespace Qvist {

std::string OneTouchPlugin::uiMode() {
    return settingText(getHost().getConfig()["UIMode"]);
}

void OneTouchPlugin::configureUI(SmartPtr<XUL::GUI> built) {
    const std::string mode = uiMode();
    if (!isEnabled() && mode != "PDC")
        return;
    gui = built;
    if (mode == "PrePrint") {
        SmartPtr<Model> model = uiHost().model();
        if (settingIs(model->getValue("CancelJob"), "True") ||
            settingText(model->getValue("OneTouchShowDlg")) == "False")
            return;
        built->built.connect(this, &OneTouchPlugin::onPrePrintGuiBuilt);
    } else if (mode == "DocProp" || mode == "PDC") {
        built->addDocumentPart(L"chrome://onetouch/content/tab_onetouch.xul");
        built->built.connect(this, &OneTouchPlugin::onTabGuiBuilt);
    }
}

void OneTouchPlugin::onTabGuiBuilt(SmartPtr<XUL::GUI>) {}

} // namespace Qvist
