#include "profiles/ConfirmDeleteDialog.h"

#include "model/UIHost.h"

namespace Qvist {

ConfirmDeleteDialog::ConfirmDeleteDialog(UIHost& host)
    : ConfirmationDialog(host, host.getGUI(), L"chrome://base/content/dlg_confirmdelete.xul") {}

ConfirmDeleteDialog::~ConfirmDeleteDialog() = default;

} // namespace Qvist
