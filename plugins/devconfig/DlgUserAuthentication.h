// The print-time user name and password dialog: OK stores the name as typed and the password in
// the scrambled form the job header reads (an empty password keeps the stored one); Cancel
// cancels the job. Neither value is ever logged.
#pragma once
#include "commonleftbox/SubDialogHelper.h"
#include "ui/components/text/TextBox.h"
#include "ui/components/text/TextChangeEventArg.h"

namespace Qvist::XUL {

class DlgUserAuthentication : public SubDialogHelper {
public:
    DlgUserAuthentication(UIHost& host, SmartPtr<GUI> owner);

    void preShow() override;
    bool onClickOk() override;
    bool onClickCancel() override;

    // Keeps the password to U+0020..U+007E, or to U+0020 and above when extended characters
    // are allowed.
    void passwordChanged(SmartPtr<TextChangeEventArg> change);
    // OK is enabled while the name is more than blanks.
    void userNameChanged(SmartPtr<TextChangeEventArg> change);

private:
    SmartPtr<TextBox> userName_;
    SmartPtr<TextBox> password_;
};

} // namespace Qvist::XUL
