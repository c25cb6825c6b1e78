#include "TandemPrintPlugin.h"

#include "DlgTandemPrint.h"

#include "dom/Node.h"
#include "model/Model.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "ui/components/tabs/TabPage.h"

#include <utility>

namespace Qvist {

TandemPrintPlugin::TandemPrintPlugin(Host& host, PropertyManager& settings, const std::string& name,
                                     SmartPtr<Services::Library> library)
    : UIPlugin(host, name, settings, std::move(library)), PTPlugin(host) {}

TandemPrintPlugin::~TandemPrintPlugin() = default;

std::string TandemPrintPlugin::uiMode() {
    return settingText(getHost().getConfig()["UIMode"]);
}

std::string TandemPrintPlugin::modelText(const std::string& feature) {
    return settingText(uiHost().model()->getValue(feature));
}

void TandemPrintPlugin::runTransition(std::initializer_list<std::pair<std::string, PropertyValue>> changes) {
    SmartPtr<State::Transition> transition(new State::Transition());
    for (const auto& [feature, value] : changes)
        transition->addValueTransition(feature, value);
    uiHost().doTransition(transition, false, true);
}

void TandemPrintPlugin::configureUI(SmartPtr<XUL::GUI> built) {
    const std::string mode = uiMode();
    if (!isEnabled() && mode != "PDC")
        return;
    gui = built;
    if (mode == "DocProp" || mode == "PDC") {
        built->built.connect(this, &TandemPrintPlugin::onGuiBuilt);
    } else if (mode == "PrePrint" && isEnabled() && modelText("CancelJob") != "True") {
        built->built.connect(this, &TandemPrintPlugin::promptAlternativePrinting, promptIndex(built->built.size()));
        built->built.connect(this, &TandemPrintPlugin::promptAlternativePrinting);
    }
}

void TandemPrintPlugin::onGuiBuilt(SmartPtr<XUL::GUI>) {
    if (auto button = SmartPtr<XUL::Button>(gui->findComponent(L"but_selectOutMfp"))) {
        button->setEnabled(true);
        button->onClick.connect(this, &TandemPrintPlugin::openTandemDialog);
    }
    UIHost& host = uiHost();
    host.setDefaultsSignal.connect(this, &TandemPrintPlugin::onSetDefaults);
    host.model()->onSelectionChange("NumberOfCopies").connect(this, &TandemPrintPlugin::onCopiesChanged);
    if (auto others = SmartPtr<XUL::TabPage>(gui->findComponent(L"tab_others")))
        others->preAccept.connect(this, &TandemPrintPlugin::onOthersTabAccept);
}

void TandemPrintPlugin::openTandemDialog(EventArg<XUL::Button>) {
    DlgTandemPrint dialog(*this);
    dialog.show(gui, defaultsRestored);
}

SmartPtr<Dom::INode> TandemPrintPlugin::getSchema() {
    return getSchemaFromURL(L"chrome://tandemprint/content/schema_tandemprint.xml");
}

SmartPtr<Dom::INode> TandemPrintPlugin::convertPMtoPT(Property& settings, PTLevel level) {
    SmartPtr<Dom::INode> node(new Dom::Node("PrintTicket", "psk", "psk"));
    const PropertyValue file(settingText(settings["TandemConfigFile"]));
    if (!settings.exists("TandemPrintOn") || !bool(settings["TandemPrintOn"]))
        settings.remove("TandemConfigFile");
    addFragmentsFromSchema(node, settings, level);
    settings["TandemConfigFile"] = file;
    return node;
}

void TandemPrintPlugin::convertPTtoPM(SmartPtr<Dom::INode> ticket, Property& settings) {
    readPropertiesFromSchema(ticket, settings);
    if (!settings.exists("TandemPrintOn"))
        settings["TandemPrintOn"] = PropertyValue("False");
}

} // namespace Qvist
