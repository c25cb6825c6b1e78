// Running a UI host's sheet: the credentials merge, feature replay and first tab before the root
// is shown, the print system's handle and callback for a driver tab panel root, the driver's own
// builders, and the small accessors the driver UI entry and the plug-ins use.
#include "model/UIHost.h"

#include "core/Printer.h"
#include "model/ConfigurationQueries.h"
#include "model/DriverBuilders.h"
#include "model/DriverTabPanel.h"
#include "properties/SettingText.h"
#include "pwdutils/PWdUtilHelper.h"
#include "ui/components/BuilderFunctor.h"
#include "ui/components/GUIElementBuilder.h"
#include "ui/components/peers/PeerFactory.h"
#include "ui/components/peers/headless/HeadlessPeerFactory.h"
#include "ui/components/tabs/TabPanel.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Qvist {

namespace {

const wchar_t* const kDefaultTabPrefix = L"cmb_DefMenSet_";

} // namespace

void UIHost::registerDriverBuilders() {
    using Builder = Services::FreeFuncBuilder;
    RawPtr<XUL::PeerFactory> peers = getToolkit()->getPeerFactory();
    // A toolkit without windows gets the windowless preview, which only traces.
    const bool headless = dynamic_cast<XUL::HeadlessPeerFactory*>(peers.get()) != nullptr;
    peers->addBuilder("WMPreview",
                      SmartPtr<XUL::PeerBuilder>(new XUL::FuncPeerBuilder(
                          headless ? &XUL::createHeadlessWMPreviewPeer : &XUL::createWMPreviewPeer)));
    peers->addBuilder("TabPageDriver",
                      SmartPtr<XUL::PeerBuilder>(new XUL::FuncPeerBuilder(&XUL::createTabPageDriverPeer)));
    Services::GUIElementBuilder& elements = getToolkit()->getElementBuilder();
    elements.addElementType("preview", new Builder(&XUL::buildPreviewElement));
    elements.addElementType("tabpagedriver", new Builder(&XUL::buildTabPageDriverElement));
    elements.addElementType("tabpanel", new Builder(&XUL::buildTabPanelElement));
}

void UIHost::preRun() {
    Host::preRun();
    const PropertyManager& config = getConfig();
    const std::string mode = settingText(config["UIMode"]);
    if (mode == "PrePrint")
        return;
    if (mode == "DocProp") {
        std::unique_ptr<PWdUtilHelper> credentials =
            PWdUtilHelper::make(Printer(settingTextW(config["orvelle.printer.name"])),
                                File(settingTextW(config["orvelle.user.path"])));
        if (secureSupportEnabled(config))
            credentials->setPastrel(true);
        credentials->toProperty(initialDevSettings, model_->toPropManager());
    }
    model_->emitRegisteredFeatures();
    setDefaultTab(model_->toPropManager());
}

void UIHost::mainLoop() {
    SmartPtr<XUL::GUI> gui = getGUI();
    SmartPtr<XUL::Visible> root = gui ? gui->getRoot() : SmartPtr<XUL::Visible>();
    if (auto* panel = dynamic_cast<XUL::DriverTabPanel*>(root.get())) {
        panel->setPropSheetHandle(propSheetHandle);
        panel->setPropSheetFuntionPtr(propSheetFunction);
    }
    Host::mainLoop();
}

void UIHost::postRun() {
    Host::postRun();
}

void UIHost::setDefaultTab(PropertyManager& settings) {
    const PropertyManager& values = settings;
    std::wstring id = settingTextW(values["DefMenuSettings"]);
    const size_t prefix = id.find(kDefaultTabPrefix);
    if (prefix != std::wstring::npos)
        id.erase(prefix, std::char_traits<wchar_t>::length(kDefaultTabPrefix));
    SmartPtr<XUL::GUI> gui = getGUI();
    if (id.empty() || !gui)
        return;
    SmartPtr<XUL::Visible> root = gui->getRoot();
    auto* panel = dynamic_cast<XUL::TabPanel*>(root.get());
    if (!panel)
        return;
    std::vector<SmartPtr<XUL::TabPage>>& pages = panel->getPages();
    auto chosen = std::find_if(pages.begin(), pages.end(),
                               [&id](const SmartPtr<XUL::TabPage>& page) { return page->getId() == id; });
    if (chosen != pages.end())
        std::rotate(pages.begin(), chosen, chosen + 1);
}

void UIHost::modelSavepoint() {
    model_->savepoint();
}

void UIHost::modelRollback() {
    model_->rollback(engine_);
}

void UIHost::modelCommit() {
    model_->commit(engine_);
}

void UIHost::reset() {
    engineReady = false;
    engine_ = nullptr;
}

bool setModelCache(PropertyManager&, SmartPtr<BackingStore>) {
    return false;
}

} // namespace Qvist
