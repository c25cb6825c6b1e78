#include "PropertySheetDialog.h"

namespace QvPrintSys {

HRESULT PropertySheetDialog::call(WORD reason) {
    param_ = OEMUIPSPARAM{};
    param_.cbSize = sizeof param_;
    param_.hPrinter = entry_.printer();
    param_.hModule = entry_.module();
    fill(param_);
    info_ = PROPSHEETUI_INFO{};
    info_.cbSize = sizeof info_;
    info_.Reason = reason;
    info_.hComPropSheet = sheet_.handle();
    info_.pfnComPropSheet = &QvPlatform::Windows::PrintSystemSheet::function;
    info_.lParamInit = reinterpret_cast<LPARAM>(&param_);
    return enter(info_);
}

PropertySheetDialog::Outcome PropertySheetDialog::open() {
    Outcome outcome;
    outcome.init = call(PROPSHEETUI_REASON_INIT);
    if (SUCCEEDED(outcome.init)) {
        outcome.sheet = sheet_.run();
        if (outcome.sheet > 0)
            outcome.setResult = call(PROPSHEETUI_REASON_SET_RESULT);
    }
    // Pages the sheet never took point into the driver's pages, which go at destruction.
    sheet_.destroyPages();
    outcome.destroy = call(PROPSHEETUI_REASON_DESTROY);
    return outcome;
}

} // namespace QvPrintSys
