// A property-sheet dialog of the print system opened through a driver UI entry: initialisation
// with the print-system sheet's handle and callback, the sheet run over the pages the driver
// added, the result set after OK (or an Apply), and destruction. The kinds of dialog differ in
// the sheet slot they call and in what the parameter record carries besides the printer.
#pragma once
#include "DriverUiEntry.h"

#include <compstui.h>
#include <qvplatform/PrintSystemSheet.h>

namespace QvPrintSys {

class PropertySheetDialog {
public:
    struct Outcome {
        HRESULT init = E_FAIL;
        // What the sheet returned: above 0 when the user saved the settings.
        INT_PTR sheet = 0;
        // S_FALSE when the sheet was not saved and no result was set.
        HRESULT setResult = S_FALSE;
        HRESULT destroy = E_FAIL;
    };

    virtual ~PropertySheetDialog() = default;
    PropertySheetDialog(const PropertySheetDialog&) = delete;
    PropertySheetDialog& operator=(const PropertySheetDialog&) = delete;

    // The whole dialog: the sheet runs only after a good initialisation; destruction always comes.
    Outcome open();

    // One call into the driver's sheet slot with a fresh call record; `info` is that record
    // afterwards.
    HRESULT call(WORD reason);
    const PROPSHEETUI_INFO& info() const { return info_; }
    QvPlatform::Windows::PrintSystemSheet& sheet() { return sheet_; }

protected:
    explicit PropertySheetDialog(DriverUiEntry& entry) : entry_(entry) {}

    // What the parameter record carries besides the printer and the module.
    virtual void fill(OEMUIPSPARAM& param) = 0;
    // The call into the dialog's sheet slot.
    virtual HRESULT enter(PROPSHEETUI_INFO& info) = 0;

    DriverUiEntry& entry_;

private:
    QvPlatform::Windows::PrintSystemSheet sheet_;
    OEMUIPSPARAM param_{};
    PROPSHEETUI_INFO info_{};
};

} // namespace QvPrintSys
