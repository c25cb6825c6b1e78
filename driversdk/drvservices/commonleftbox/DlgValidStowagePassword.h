// The box password dialog ("dlg_invalidpassword" of the package "base", text box
// "text_validpassword"), shown after the device refused the password of a document-filing box:
// every password entered is checked with the device before the dialog may close. The caller
// sets the scratch entries "boxNumber" and "boxPassword", and reads "boxPasswordValid" and
// "boxPassword" afterwards.
#pragma once
#include "commonleftbox/SubDialogHelper.h"
#include "ui/components/text/TextBox.h"

namespace Qvist {

class DlgValidStowagePassword : public SubDialogHelper {
public:
    DlgValidStowagePassword(UIHost& host, SmartPtr<XUL::GUI> owner);

    void preShow() override;
    // A refused password empties the box and keeps the dialog open.
    bool onClickOk() override;
    // Checks "boxPassword" for "boxNumber" with the device; records "boxPasswordValid".
    bool checkPassword();

private:
    void onPasswordInput(SmartPtr<XUL::TextChangeEventArg> event) { ValidatePassword(event); }

    SmartPtr<XUL::TextBox> passwordBox_;
};

} // namespace Qvist
