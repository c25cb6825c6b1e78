#include "others/OthersPlugin.h"

#include "core/Exceptions.h"
#include "model/ConfigurationQueries.h"
#include "properties/SettingText.h"
#include "ui/xul/RootDocument.h"

using namespace Qvist;

namespace {

const wchar_t* const kTabDocument = L"chrome://base/content/tab_others.xul";

} // namespace

OthersPlugin::OthersPlugin(Host& host, const std::string& name, PropertyManager& settings,
                           SmartPtr<Services::Library> library)
    : UIPlugin(host, name, settings, std::move(library)), leftBox(CommonLeftBox::make()) {}

OthersPlugin::~OthersPlugin() = default;

std::string OthersPlugin::valueOf(const std::string& feature) {
    return settingText(model().getValue(feature));
}

std::string OthersPlugin::uiMode() {
    return settingText(getHost().getConfig()["UIMode"]);
}

void OthersPlugin::apply(SmartPtr<State::Transition> transition) {
    uiHost().doTransition(transition, false, true);
}

void OthersPlugin::apply(const std::string& feature, const std::string& value) {
    apply(SmartPtr<State::Transition>(new State::Transition(feature, value)));
}

void OthersPlugin::hide(const wchar_t* id) {
    if (SmartPtr<XUL::Visible> widget = find<XUL::Visible>(id))
        widget->setVisible(false);
}

void OthersPlugin::configureUI(SmartPtr<XUL::GUI> newGui) {
    const std::string mode = uiMode();
    if (!isEnabled() && mode != "PDC")
        return;
    gui = newGui;
    if (mode == "PrePrint") {
        if (settingIs(model().getValue("CancelJob"), "True"))
            return;
        Property& config = getHost().getConfig();
        if (configFlag(config, "PopupDeptCode"))
            gui->built.connect(this, &OthersPlugin::onPrePrintDepartmentCode);
        if (configFlag(config, "PopupLDAPServersList"))
            gui->built.connect(this, &OthersPlugin::onPrePrintLdapServer);
        if (configFlag(config, "PopupProjCode"))
            gui->built.connect(this, &OthersPlugin::onPrePrintProjectCode);
    } else if (mode == "DocProp" || mode == "PDC") {
        // The host adds the same root part in every mode but "PrePrint"; the loader refuses a
        // second one, which is fine.
        try {
            gui->addDocumentPart(XUL::rootTabPanelPart());
        } catch (const Exception&) {
        }
        gui->addDocumentPart(kTabDocument);
        gui->built.connect(this, &OthersPlugin::onGUIBuilt);
    }
}
