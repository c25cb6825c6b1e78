/*
 * Ties the Basic tab to the host, with the UI mode deciding how far it goes. The property-sheet
 * modes add the tab's document and leave the rest to onGuiBuilt, while print time adds no document
 * and only connects onPrintTime. Both handlers run later, on the GUI's built signal, and use the
 * gui pointer stored here.
 */
#include "basic/BasicPlugin.h"

#include "core/Exceptions.h"
#include "properties/SettingText.h"
#include "ui/xul/RootDocument.h"

using namespace Qvist;

namespace {

const wchar_t* const kTabDocument = L"chrome://base/content/tab_basic.xul";

} // namespace

BasicPlugin::BasicPlugin(Host& host, const std::string&, PropertyManager& settings,
                         SmartPtr<Services::Library> library)
    : PTPlugin(host), UIPlugin(host, settings, library), leftBox(CommonLeftBox::make()) {
    cleanCustomisationPackages();
}

BasicPlugin::~BasicPlugin() = default;

std::string BasicPlugin::uiMode() {
    return settingText(getHost().getConfig()["UIMode"]);
}

void BasicPlugin::configureUI(SmartPtr<XUL::GUI> newGui) {
    const std::string mode = uiMode();
    // "PDC" gets its tab even from a disabled plug-in; otherwise a disabled one returns before gui
    // is stored.
    if (!isEnabled() && mode != "PDC")
        return;
    gui = newGui;
    if (mode == "DocProp" || mode == "PDC") {
        // The host adds the same root part in every mode but "PrePrint"; the loader refuses a
        // second one, which is fine.
        try {
            gui->addDocumentPart(XUL::rootTabPanelPart());
        } catch (const Exception&) {
        }
        gui->addDocumentPart(kTabDocument);
        gui->built.connect(this, &BasicPlugin::onGuiBuilt);
    } else if (mode == "PrePrint") {
        if (settingIs(uiHost().model()->getValue("CancelJob"), "True"))
            return;
        gui->built.connect(this, &BasicPlugin::onPrintTime);
    }
}
