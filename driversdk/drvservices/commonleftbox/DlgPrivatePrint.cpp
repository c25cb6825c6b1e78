/*
 * Carries the private-print password between the model and the text box. The stored text is
 * decoded when the dialog opens and encoded again on OK, both with the same extended-character
 * setting. In between, typing decides whether OK is enabled, but only while the job type is
 * "Private".
 */
#include "commonleftbox/DlgPrivatePrint.h"

#include "commonleftbox/StoredPassword.h"
#include "core/TextConv.h"
#include "model/Model.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "ui/components/text/TextBox.h"

namespace Qvist {

namespace {

const wchar_t* const kPasswordBox = L"text_password";
const char* const kPassword = "PrivatePrintPassword";

} // namespace

DlgPrivatePrint::DlgPrivatePrint(UIHost& host, SmartPtr<XUL::GUI> owner)
    : SubDialogHelper(L"dlg_privateprint", host, owner, L"base") {}

DlgPrivatePrint::DlgPrivatePrint(const std::wstring& part, SubDialogHelper& owner)
    : SubDialogHelper(part, owner) {}

bool DlgPrivatePrint::isPrivateJob() {
    return settingIs(getModelValue("PrintJob", PropertyValue()), "Private");
}

void DlgPrivatePrint::preShow() {
    SmartPtr<XUL::TextBox> box = find<XUL::TextBox>(kPasswordBox);
    if (box) {
        // The limit and both handlers are in place before the stored password is put into the box.
        box->setMaxLen(kMaxLength);
        box->onInput.connect(this, &DlgPrivatePrint::onPasswordChange);
        box->onChange.connect(this, &DlgPrivatePrint::onPasswordChange);
    }
    const std::string stored = settingText(getModelValue(kPassword, PropertyValue()));
    const std::wstring password =
        stored.empty() ? std::wstring() : decodePassword(stored, extendedPasswordCharacters());
    if (box && !password.empty())
        box->setValue(password);
    // Other job types leave the OK button as it is, which matters when this is a part of the
    // multiple print dialog.
    if (isPrivateJob())
        setOkDlgButtonEnable(!password.empty());
}

void DlgPrivatePrint::onPasswordChange(SmartPtr<XUL::TextChangeEventArg> event) {
    if (!isPrivateJob())
        return;
    // Cleaning comes first, so that OK is judged on the event's text afterwards.
    ValidatePassword(event);
    setOkDlgButtonEnable(isPasswordText(event->value));
}

bool DlgPrivatePrint::onClickOk() {
    SmartPtr<XUL::TextBox> box = find<XUL::TextBox>(kPasswordBox);
    const std::wstring password = box ? box->getValue() : std::wstring();
    // An empty box stores an empty text without encoding, which preShow reads as no password.
    setModelValue(kPassword,
                  password.empty() ? std::string() : encodePassword(password, extendedPasswordCharacters()));
    return true;
}

bool DlgPrivatePrint::onClickCancel() {
    // Outside "PrePrint" Cancel leaves the model untouched.
    if (settingIs(getHost().getConfig()["UIMode"], "PrePrint")) {
        setModelValue("CancelJob", "True");
        setModelValue(kPassword, "");
    }
    return true;
}

} // namespace Qvist
