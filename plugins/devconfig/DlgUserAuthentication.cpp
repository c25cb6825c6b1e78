#include "DlgUserAuthentication.h"

#include "core/Scramble.h"
#include "core/TextConv.h"
#include "model/Model.h"
#include "properties/Transition.h"

namespace Qvist::XUL {

DlgUserAuthentication::DlgUserAuthentication(UIHost& host, SmartPtr<GUI> owner)
    : SubDialogHelper(L"dlg_userauthentication", host, owner, L"devicesettings") {}

void DlgUserAuthentication::preShow() {
    password_ = find<TextBox>(L"text_userpwd");
    userName_ = find<TextBox>(L"text_username");
    if (password_) {
        password_->onInput.connect(this, &DlgUserAuthentication::passwordChanged);
        password_->onChange.connect(this, &DlgUserAuthentication::passwordChanged);
    }
    if (userName_) {
        userName_->onInput.connect(this, &DlgUserAuthentication::userNameChanged);
        userName_->onChange.connect(this, &DlgUserAuthentication::userNameChanged);
    }
    setOkDlgButtonEnable(false);
}

void DlgUserAuthentication::passwordChanged(SmartPtr<TextChangeEventArg> change) {
    const bool extended = extendedPasswordCharacters();
    std::wstring kept;
    uint64_t caret = change->caratPos;
    for (size_t i = 0; i < change->value.size(); ++i) {
        const uint32_t code = static_cast<uint32_t>(change->value[i]);
        if (code >= 0x20 && (extended || code <= 0x7E))
            kept += change->value[i];
        else if (i < change->caratPos)
            --caret; // the caret stays behind what was typed before it
    }
    change->value = kept;
    change->caratPos = caret;
}

void DlgUserAuthentication::userNameChanged(SmartPtr<TextChangeEventArg> change) {
    const std::wstring& name = change->value;
    const bool blank = name.find_first_not_of(whitespaceChars<wchar_t>()) == std::wstring::npos;
    setOkDlgButtonEnable(!blank);
}

bool DlgUserAuthentication::onClickOk() {
    SmartPtr<State::Transition> transition(new State::Transition());
    transition->addValueTransition("UserName", userName_ ? userName_->getValue() : std::wstring());
    const std::wstring password = password_ ? password_->getValue() : std::wstring();
    if (!password.empty())
        transition->addValueTransition("UserAuthenticationPwd", extendedPasswordCharacters()
                                                                    ? encryptUTF16(password)
                                                                    : Encrypt(narrow(password)));
    getModel()->apply(transition);
    return true;
}

bool DlgUserAuthentication::onClickCancel() {
    getModel()->apply(SmartPtr<State::Transition>(new State::Transition("CancelJob", std::string("True"))));
    return true;
}

} // namespace Qvist::XUL
