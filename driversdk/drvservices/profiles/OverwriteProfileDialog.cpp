#include "profiles/OverwriteProfileDialog.h"

#include "ui/xul/GUI.h"

namespace Qvist {

OverwriteProfileDialog::OverwriteProfileDialog(UIHost& host, SmartPtr<XUL::GUI> parent)
    : ConfirmationDialog(host, parent, L"chrome://base/content/dlg_overwrite.xul") {}

OverwriteProfileDialog::~OverwriteProfileDialog() = default;

} // namespace Qvist
