// The document properties of an application's print dialog, opened through a driver UI entry
// as the print system opens them: initialisation with the print-system sheet's handle and
// callback, the sheet run over the pages the driver added, the result set after OK (or an
// Apply), and destruction, all on one whole DEVMODE of the caller's.
#pragma once
#include "DriverUiEntry.h"
#include "WholeDevmode.h"

#include <compstui.h>
#include <qvplatform/PrintSystemSheet.h>

namespace QvPrintSys {

class DocumentProperties {
public:
    struct Outcome {
        HRESULT init = E_FAIL;
        // What the sheet returned: above 0 when the user saved the settings.
        INT_PTR sheet = 0;
        // S_FALSE when the sheet was not saved and no result was set.
        HRESULT setResult = S_FALSE;
        HRESULT destroy = E_FAIL;
    };

    DocumentProperties(DriverUiEntry& entry, WholeDevmode& devmode) : entry_(entry), devmode_(devmode) {}

    // The whole dialog: the sheet runs only after a good initialisation; destruction always comes.
    Outcome open();

    // One call into the driver's document sheet slot with a fresh call record; `info` is that
    // record afterwards.
    HRESULT call(WORD reason);
    const PROPSHEETUI_INFO& info() const { return info_; }
    QvPlatform::Windows::PrintSystemSheet& sheet() { return sheet_; }

private:
    DriverUiEntry& entry_;
    WholeDevmode& devmode_;
    QvPlatform::Windows::PrintSystemSheet sheet_;
    OEMUIPSPARAM param_{};
    PROPSHEETUI_INFO info_{};
};

} // namespace QvPrintSys
