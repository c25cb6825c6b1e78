#include "commonleftbox/DlgValidStowagePassword.h"

#include "core/TextConv.h"
#include "kvtc/snmp/MFPStatus.h"
#include "properties/SettingText.h"
#include "ui/components/text/TextBox.h"

namespace Qvist {

DlgValidStowagePassword::DlgValidStowagePassword(UIHost& host, SmartPtr<XUL::GUI> owner)
    : SubDialogHelper(L"dlg_invalidpassword", host, owner, L"base") {}

void DlgValidStowagePassword::preShow() {
    passwordBox_ = find<XUL::TextBox>(L"text_validpassword");
    if (!passwordBox_)
        return;
    passwordBox_->onInput.connect(this, &DlgValidStowagePassword::onPasswordInput);
    passwordBox_->onChange.connect(this, &DlgValidStowagePassword::onPasswordInput);
}

bool DlgValidStowagePassword::onClickOk() {
    (*this)["boxPassword"] = passwordBox_ ? narrow(passwordBox_->getValue()) : std::string();
    const bool valid = checkPassword();
    if (!valid && passwordBox_)
        passwordBox_->setValue(L"");
    return valid;
}

bool DlgValidStowagePassword::checkPassword() {
    const int number = static_cast<int>((*this)["boxNumber"]);
    const std::string password = settingText((*this)["boxPassword"]);
    // Without a device the password cannot be checked, which the device access counts as accepted.
    const bool valid =
        !getDevice() ||
        (number >= 0 && getDevice()->checkStowagePassword(static_cast<unsigned long>(number), password));
    (*this)["boxPasswordValid"] = valid;
    return valid;
}

} // namespace Qvist
