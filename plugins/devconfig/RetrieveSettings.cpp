#include "RetrieveSettings.h"

#include "ui/components/buttons/Button.h"

namespace Qvist::XUL {

RetrieveSettings::RetrieveSettings(SmartPtr<GUI> dialogGui) : m_dialogGui(dialogGui) {
    SmartPtr<SubDialog> dialog(m_dialogGui ? m_dialogGui->getRoot() : SmartPtr<Visible>());
    if (dialog)
        dialog->cancelling.connect(this, &RetrieveSettings::onCancel);
}

void RetrieveSettings::onCancel(SubDialogEventArg& event) {
    SmartPtr<SubDialog> dialog(m_dialogGui->getRoot());
    if (dialog) {
        dialog->setClosable(false);
        if (SmartPtr<Button> cancel = dialog->getCancelButton())
            cancel->disable();
    }
    m_aborted = true;
    event.cancel();
}

} // namespace Qvist::XUL
