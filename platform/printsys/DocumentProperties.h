// The document properties of an application's print dialog, opened through a driver UI entry
// as the print system opens them, all on one whole DEVMODE of the caller's.
#pragma once
#include "PropertySheetDialog.h"
#include "WholeDevmode.h"

namespace QvPrintSys {

class DocumentProperties : public PropertySheetDialog {
public:
    DocumentProperties(DriverUiEntry& entry, WholeDevmode& devmode)
        : PropertySheetDialog(entry), devmode_(devmode) {}

protected:
    void fill(OEMUIPSPARAM& param) override;
    HRESULT enter(PROPSHEETUI_INFO& info) override;

private:
    WholeDevmode& devmode_;
};

} // namespace QvPrintSys
