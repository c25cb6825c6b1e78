// The tab panel of a driver's settings: its pages become pages of the print system's own property
// sheet (through an MSPrintTechTabPanel peer) instead of a sheet of the framework's.
#pragma once
#include "model/MSPrintTechTabPanel.h"
#include "ui/components/tabs/TabPanel.h"

namespace Qvist::XUL {

class DriverTabPanel : public TabPanel {
public:
    explicit DriverTabPanel(SmartPtr<Toolkit> toolkit);
    ~DriverTabPanel() override;

    // Both must be set before the panel is realised: the peer takes copies then.
    void setPropSheetHandle(HANDLE handle) { propSheetHandle = handle; }
    void setPropSheetFuntionPtr(PropSheetFunction function) { propSheetFunction = function; }

    // Makes the print system's peer itself (the peer factory is not asked), replacing any earlier
    // peer, then realises every page in page order.
    void realise() override;

private:
    HANDLE propSheetHandle = nullptr;
    PropSheetFunction propSheetFunction = nullptr;
};

} // namespace Qvist::XUL
