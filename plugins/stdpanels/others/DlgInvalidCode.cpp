#include "others/DlgInvalidCode.h"

#include "core/TextConv.h"
#include "others/CodeText.h"
#include "properties/SettingText.h"

namespace Qvist {

DlgInvalidCode::DlgInvalidCode(UIHost& host, SmartPtr<XUL::GUI> owner, const wchar_t* dialog,
                               const wchar_t* boxId, const char* setting, bool masked)
    : SubDialogHelper(dialog, host, owner, L"base"), boxId_(boxId), setting_(setting), masked_(masked) {}

DlgInvalidCode::~DlgInvalidCode() = default;

void DlgInvalidCode::preShow() {
    SmartPtr<XUL::TextBox> box = getGUI()->findComponent(boxId_);
    if (!box)
        return;
    if (masked_)
        box->setPassword(settingText(getModelValue("chk_deptmask", PropertyValue("True"))) != "False");
    box->onChange.connect(this, &DlgInvalidCode::onCodeTextChanged);
    box->onInput.connect(this, &DlgInvalidCode::onCodeTextChanged);
    setOkDlgButtonEnable(false);
}

void DlgInvalidCode::onCodeTextChanged(SmartPtr<XUL::TextChangeEventArg> event) {
    keepCodeCharacters(event->value);
    if (event->value.empty()) {
        setOkDlgButtonEnable(false);
        return;
    }
    setModelValue(setting_, PropertyValue(narrow(event->value)));
    setOkDlgButtonEnable(true);
}

bool DlgInvalidCode::onClickCancel() {
    setModelValue("CancelJob", PropertyValue("True"));
    setModelValue(setting_, PropertyValue(std::string()));
    return true;
}

DlgInvalidDeptCode::DlgInvalidDeptCode(UIHost& host, SmartPtr<XUL::GUI> owner)
    : DlgInvalidCode(host, owner, L"dlg_invaliddeptcode", L"edt_InvDCDeptCodeToCheck", "DepartmentCode",
                     true) {}

DlgInvalidProjCode::DlgInvalidProjCode(UIHost& host, SmartPtr<XUL::GUI> owner)
    : DlgInvalidCode(host, owner, L"dlg_invalidprojectcode", L"edt_InvProjCodeToCheck", "ProjectCode",
                     false) {}

} // namespace Qvist
