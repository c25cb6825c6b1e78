// The private-print password dialog ("dlg_privateprint" of the package "base", text box
// "text_password"): shows the stored password, cleans what the user types and stores it on OK
// in "PrivatePrintPassword"; Cancel at print time cancels the job. Also the private-print part
// of the multiple print dialog.
#pragma once
#include "commonleftbox/SubDialogHelper.h"
#include "ui/components/text/TextBox.h"

namespace Qvist {

class DlgPrivatePrint : public SubDialogHelper {
public:
    DlgPrivatePrint(UIHost& host, SmartPtr<XUL::GUI> owner);
    DlgPrivatePrint(const std::wstring& part, SubDialogHelper& owner);

    void preShow() override;
    bool onClickOk() override;
    bool onClickCancel() override;
    // Only for the job type "Private": cleans the text and enables OK for a password that is
    // more than blanks.
    void onPasswordChange(SmartPtr<XUL::TextChangeEventArg> event);

    // The most units a password has.
    static constexpr uint64_t kMaxLength = 63;

private:
    bool isPrivateJob();
};

} // namespace Qvist
