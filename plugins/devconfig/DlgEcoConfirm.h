// The print-time eco printing proposal: shows the eco device's printer name and records whether
// the user sends the job there ("DoEcoPrinting") and to which device ("EcoPrinter").
#pragma once
#include "commonleftbox/SubDialogHelper.h"

namespace Qvist::XUL {

class DlgEcoConfirm : public SubDialogHelper {
public:
    DlgEcoConfirm(UIHost& host, SmartPtr<GUI> owner);

    void preShow() override;
    bool onClickOk() override;
    bool onClickCancel() override;

private:
    void answer(bool accepted);
};

} // namespace Qvist::XUL
