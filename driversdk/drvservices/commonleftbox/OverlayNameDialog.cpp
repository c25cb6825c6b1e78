#include "commonleftbox/OverlayNameDialog.h"

#include "commonleftbox/FileNameRules.h"
#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "ui/components/text/TextBox.h"

namespace Qvist {

OverlayNameDialog::OverlayNameDialog(UIHost& host, SmartPtr<XUL::GUI> owner)
    : SubDialogHelper(L"dlg_ovlprint", host, owner, L"base") {}

void OverlayNameDialog::preShow() {
    nameBox_ = find<XUL::TextBox>(L"text_overlayname");
    if (!nameBox_)
        return;
    nameBox_->setMaxLen(kMaxLength);
    nameBox_->setPreferredSize(100, 16);
    nameBox_->onInput.connect(this, &OverlayNameDialog::onTextChange);
    nameBox_->onChange.connect(this, &OverlayNameDialog::onTextChange);
    const std::wstring name = settingTextW(getModelValue("OverlayImageName", PropertyValue()));
    nameBox_->setValue(name);
    if (name.empty())
        setOkDlgButtonEnable(false);
}

bool OverlayNameDialog::onClickOk() {
    const std::wstring name = nameBox_ ? nameBox_->getValue() : std::wstring();
    if (!isPlainFileName(name)) {
        show(L"dlg_overlaynameerror");
        return false;
    }
    setModelValue("OverlayImageName", narrow(name));
    return true;
}

} // namespace Qvist
