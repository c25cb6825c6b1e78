// The print-time choice of a template: the template buttons, a copies override for templates, OK
// to print as set and Cancel to cancel the job. A template button chooses the profile for the job
// and closes the dialog (OneTouchPlugin::onPrintTemplateButtonClicked).
#pragma once
#include "OneTouchPlugin.h"

#include "commonleftbox/SubDialogHelper.h"

#include <string>

namespace Qvist {

class DlgOneTouchPrint : public SubDialogHelper {
public:
    DlgOneTouchPrint(UIHost& host, SmartPtr<XUL::GUI> gui, SmartPtr<OneTouchPlugin> plugin);

    void preShow() override;
    // "ChkNumberOfCopies" back to "False".
    bool onClickOk() override;
    // "CancelJob" "True", written straight into the model.
    bool onClickCancel() override;

    void onCopiesCheckToggled(EventArg<XUL::Toggle> arg);
    void onCopiesTextChanged(SmartPtr<XUL::TextChangeEventArg> arg);
    void onTemplateCopiesChanged(ModelSelectionChange& change);
    void setTemplateCopies(const std::wstring& text);

    SmartPtr<OneTouchPlugin> ownerPlugin;

private:
    void runTransition(std::initializer_list<std::pair<const char*, PropertyValue>> changes);
};

} // namespace Qvist
