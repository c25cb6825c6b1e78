// The question before a profile is deleted ("dlg_confirmdelete"), over the host's GUI.
#pragma once
#include "profiles/ConfirmationDialog.h"

namespace Qvist {

class ConfirmDeleteDialog : public ConfirmationDialog {
public:
    explicit ConfirmDeleteDialog(UIHost& host);
    ~ConfirmDeleteDialog() override;

    bool profileDelete() const { return accepted; }
};

} // namespace Qvist
