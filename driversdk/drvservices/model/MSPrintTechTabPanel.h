// The peer of a driver tab panel: makes no window, but adds every page to the print system's own
// property sheet through the callback the print system handed the driver, and names the selected
// page as the sheet's start page.
#pragma once
#include "model/PropSheetFunction.h"
#include "ui/components/peers/win32/Win32TabPanel.h"

namespace Qvist::XUL {

class MSPrintTechTabPanel : public Win32TabPanel {
public:
    // Function codes of the print system's callback.
    static constexpr UINT kAddPropSheetPage = 1;
    static constexpr UINT kSetStartPage = 7;

    MSPrintTechTabPanel(RawPtr<TabPanel> panel, SmartPtr<Win32Peer> parent);
    ~MSPrintTechTabPanel() override;

    void setPropSheetHandle(HANDLE handle) { propSheetHandle = handle; }
    void setPropSheetFuntionPtr(PropSheetFunction function) { propSheetFunction = function; }
    // The sheet the pages are added to; null before one is given.
    HANDLE getPropSheetHandle() const { return propSheetHandle; }

    // Adds the pages in page order; with the selected page's handle the start page is set right
    // after its add. Without a callback nothing is added, and a page whose peer is no Win32 tab
    // page is passed over, each with a Warning line.
    void show() override;

private:
    HANDLE propSheetHandle = nullptr;
    PropSheetFunction propSheetFunction = nullptr;
};

} // namespace Qvist::XUL
