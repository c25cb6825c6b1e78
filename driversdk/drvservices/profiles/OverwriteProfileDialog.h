// The question before a stored profile is replaced by one of the same name ("dlg_overwrite"),
// over the name dialog.
#pragma once
#include "profiles/ConfirmationDialog.h"

namespace Qvist {

class OverwriteProfileDialog : public ConfirmationDialog {
public:
    OverwriteProfileDialog(UIHost& host, SmartPtr<XUL::GUI> parent);
    ~OverwriteProfileDialog() override;

    bool profileOverwrite() const { return accepted; }
};

} // namespace Qvist
