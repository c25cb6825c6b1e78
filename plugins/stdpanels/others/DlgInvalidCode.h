// The print-time prompts for a code the device refused: a modal sub-dialog of the package "base"
// with one code box, whose typing keeps only the code's characters and sets the code; OK closes
// it, Cancel cancels the job and empties the code.
#pragma once
#include "commonleftbox/SubDialogHelper.h"
#include "core/SmartPtr.h"
#include "ui/components/text/TextBox.h"
#include "ui/components/text/TextChangeEventArg.h"
#include "ui/xul/GUI.h"

#include <string>

namespace Qvist {

class UIHost;

class DlgInvalidCode : public SubDialogHelper {
public:
    // `masked` boxes show the code masked unless the model's "chk_deptmask" is "False".
    DlgInvalidCode(UIHost& host, SmartPtr<XUL::GUI> owner, const wchar_t* dialog, const wchar_t* boxId,
                   const char* setting, bool masked);
    ~DlgInvalidCode() override;

    void preShow() override;
    bool onClickOk() override { return true; }
    bool onClickCancel() override;
    void onCodeTextChanged(SmartPtr<XUL::TextChangeEventArg> event);

private:
    const wchar_t* boxId_;
    const char* setting_;
    bool masked_;
};

// "dlg_invaliddeptcode" with the box "edt_InvDCDeptCodeToCheck", for "DepartmentCode".
class DlgInvalidDeptCode : public DlgInvalidCode {
public:
    DlgInvalidDeptCode(UIHost& host, SmartPtr<XUL::GUI> owner);
};

// "dlg_invalidprojectcode" with the box "edt_InvProjCodeToCheck", for "ProjectCode"; never masked.
class DlgInvalidProjCode : public DlgInvalidCode {
public:
    DlgInvalidProjCode(UIHost& host, SmartPtr<XUL::GUI> owner);
};

} // namespace Qvist
