// The option retrieval behind its progress dialog (chrome://devicesettings/content/
// dlg_retrieveSettings.xul): what the dialog's Cancel does while the retrieval runs. The
// retrieval thread itself is not part of this build.
#pragma once
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/xul/GUI.h"

#include <atomic>

namespace Qvist::XUL {

class RetrieveSettings : public SignalTarget {
public:
    // `dialogGui` is the progress dialog's GUI; its root's cancel signal is connected here.
    explicit RetrieveSettings(SmartPtr<GUI> dialogGui);

    // The user asked to stop: the dialog stays open, can no longer be closed by its close box and
    // its Cancel is disabled, until the retrieval has seen the abort flag and closes it.
    void onCancel(SubDialogEventArg& event);

    bool aborted() const { return m_aborted; }

    SmartPtr<GUI> m_dialogGui;
    // Set by Cancel on the UI thread, read by the retrieval thread.
    std::atomic<bool> m_aborted{false};
};

} // namespace Qvist::XUL
