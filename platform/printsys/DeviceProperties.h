// The printer's own properties dialog, opened through a driver UI entry as the print system
// opens it: the parameter record names only the printer.
#pragma once
#include "PropertySheetDialog.h"

namespace QvPrintSys {

class DeviceProperties : public PropertySheetDialog {
public:
    explicit DeviceProperties(DriverUiEntry& entry) : PropertySheetDialog(entry) {}

protected:
    void fill(OEMUIPSPARAM&) override {}
    HRESULT enter(PROPSHEETUI_INFO& info) override { return entry_.ui().DevicePropertySheets(&info, 0); }
};

} // namespace QvPrintSys
