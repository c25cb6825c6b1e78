#include "profiles/ConfirmationDialog.h"

#include "core/TextConv.h"
#include "model/UIHost.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/xul/GUI.h"

namespace Qvist {

ConfirmationDialog::ConfirmationDialog(UIHost& uiHost, SmartPtr<XUL::GUI> over, const std::wstring& url)
    : host(uiHost) {
    SmartPtr<XUL::GUI> dialog = over ? over->openSubDialog(url) : nullptr;
    SmartPtr<XUL::SubDialog> root = dialog ? SmartPtr<XUL::SubDialog>(dialog->getRoot()) : nullptr;
    if (!root) {
        host.logWarning("Profiles: " + narrow(url) + " could not be shown; taken as no\n");
        return;
    }
    root->accepting.connect(this, &ConfirmationDialog::onOk);
    dialog->show();
}

ConfirmationDialog::~ConfirmationDialog() = default;

void ConfirmationDialog::onOk(XUL::SubDialogEventArg&) {
    accepted = true;
}

} // namespace Qvist
