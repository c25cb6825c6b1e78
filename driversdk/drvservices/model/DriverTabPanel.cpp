#include "model/DriverTabPanel.h"

namespace Qvist::XUL {

DriverTabPanel::DriverTabPanel(SmartPtr<Toolkit> toolkit) : TabPanel(toolkit) {}

DriverTabPanel::~DriverTabPanel() = default;

void DriverTabPanel::realise() {
    auto* sheet = new MSPrintTechTabPanel(this, SmartPtr<Win32Peer>());
    sheet->setPropSheetHandle(propSheetHandle);
    sheet->setPropSheetFuntionPtr(propSheetFunction);
    peer = SmartPtr<Peer>(static_cast<Peer*>(sheet));
    for (const SmartPtr<TabPage>& page : pages)
        page->realise();
}

} // namespace Qvist::XUL
