#include "model/MSPrintTechTabPanel.h"

#include "services/logger/Logger.h"
#include "ui/components/peers/win32/Win32TabPage.h"
#include "ui/components/tabs/TabPanel.h"

#include <string>

namespace Qvist::XUL {

namespace {

void warn(const std::string& text) {
    SmartPtr<Services::Logger> log = Services::Logger::getInstance();
    if (log->getLogLevel() & Services::Logger::kWarning)
        log->print(Services::Logger::kWarning, text);
}

} // namespace

MSPrintTechTabPanel::MSPrintTechTabPanel(RawPtr<TabPanel> panel, SmartPtr<Win32Peer> parent)
    : Win32TabPanel(panel, parent) {}

MSPrintTechTabPanel::~MSPrintTechTabPanel() = default;

void MSPrintTechTabPanel::show() {
    const std::vector<SmartPtr<TabPage>>& pages = tabPanel->getPages();
    if (pages.empty())
        return;
    if (!propSheetFunction) {
        warn("MSPrintTechTabPanel::show: no property-sheet callback, no page added\n");
        return;
    }
    beginSheet();
    const int selected = tabPanel->getSelectedPage();
    for (size_t i = 0; i < pages.size(); ++i) {
        auto* page = dynamic_cast<Win32TabPage*>(pages[i]->getPeer().get());
        if (!page) {
            warn("MSPrintTechTabPanel::show: page " + std::to_string(i) +
                 " has no Win32 tab page peer, passed over\n");
            continue;
        }
        // A failed add answers a null handle, which is passed on as it is.
        const LONG_PTR handle = propSheetFunction(propSheetHandle, kAddPropSheetPage,
                                                  reinterpret_cast<LPARAM>(page->getPropSheetPtr()), 0);
        if (static_cast<int>(i) == selected)
            propSheetFunction(propSheetHandle, kSetStartPage, static_cast<LPARAM>(handle), 0);
    }
}

} // namespace Qvist::XUL
