#include "OneTouchPlugin.h"

#include "commonleftbox/ControlPanelParent.h"
#include "dom/Node.h"
#include "model/SelectedTabPage.h"

#include <utility>

namespace Qvist {

OneTouchPlugin::OneTouchPlugin(Host& host, PropertyManager& settings, const std::string& name,
                               SmartPtr<Services::Library> library)
    : UIPlugin(host, name, settings, std::move(library)), PTPlugin(host) {
    fillMonoPictureNames();
    lastTemplateCopies = 1;
}

OneTouchPlugin::~OneTouchPlugin() = default;

bool OneTouchPlugin::rootlessActivation() {
    if (!isEnabled())
        return false;
    return uiHost().model()->getValue("OneTouchShowDlg") == PropertyValue("True");
}

SmartPtr<Dom::INode> OneTouchPlugin::getSchema() {
    return getSchemaFromURL(L"chrome://onetouch/content/schema_onetouch.xml");
}

SmartPtr<Dom::INode> OneTouchPlugin::convertPMtoPT(Property& properties, PTLevel level) {
    SmartPtr<Dom::INode> node(new Dom::Node("PrintTicket", "psk", "psk"));
    addFragmentsFromSchema(node, properties, level);
    return node;
}

void OneTouchPlugin::convertPTtoPM(SmartPtr<Dom::INode> ticket, Property& properties) {
    readPropertiesFromSchema(ticket, properties);
}

void OneTouchPlugin::onHelp(EventArg<XUL::TabPanel>) {
    if (isSelectedTabPage(gui, L"tab_onetouch"))
        showHelp();
}

bool OneTouchPlugin::isControlPanelTab() {
    return isParentControlPanel(getHost(), L"tab_onetouch");
}

void OneTouchPlugin::revertModel(XUL::SubDialogEventArg&) {
    uiHost().model()->toPropManager().revert();
}

void OneTouchPlugin::onConfirmOk(XUL::SubDialogEventArg&) {
    deleteConfirmed = true;
}

void OneTouchPlugin::onPrintTemplateButtonClicked(EventArg<XUL::Button>) {
    trace("onPrintTemplateButtonClicked");
}

} // namespace Qvist
