// One retrieval of the printer's options behind its progress dialog
// (chrome://devicesettings/content/dlg_retrieveSettings.xul): the retrieval runs on a thread of
// its own while the user-interface thread waits in the dialog's modal loop. Every settings change
// the retrieval makes, and the completion last, reaches the user-interface thread through the
// dialog's peer in the order made; the retrieval waits for each change to be applied and then
// reads the model's values as that thread took them again, so it never touches the model itself.
// Made on the caller's stack for one `execute`.
#pragma once
#include "RetrievalLink.h"

#include "core/EventArg.h"
#include "core/Signal.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "core/Thread.h"
#include "properties/Transition.h"
#include "ui/components/dialogs/Dialog.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/xul/GUI.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace Qvist {
class UIHost;
}

namespace Qvist::XUL {

class RetrieveSettings : public Util::Thread, public SignalTarget, private RetrievalLink {
public:
    // `parentGui` is the tab's GUI: parent of the dialogs and owner of the paper-size warning.
    // `notifySheet` tells the sheet that the retrieved settings changed it.
    RetrieveSettings(UIHost& host, SmartPtr<GUI> parentGui, bool notifySheet);
    ~RetrieveSettings() override;

    // Runs the retrieval to its end: 0 when it ran (or was cancelled, not needed, or could not
    // start for want of a device address, the fallback settings then applied), -1 when the
    // dialog could not be opened or the retrieval failed.
    int32_t execute();

    // The completion, on the user-interface thread: applies what was retrieved unless cancelled or
    // failed, closes the dialog, and asks to confirm a drawer's custom size the driver cannot name.
    void onRetrieved(EventArg<Dialog> event);
    // The user asked to stop: the dialog stays open, can no longer be closed by its close box and
    // its Cancel is disabled, until the retrieval has seen the abort flag and closes it.
    void onCancel(SubDialogEventArg& event);

    bool aborted() const override { return m_aborted; }

    UIHost* m_host;
    SmartPtr<GUI> m_parentGui;
    SmartPtr<GUI> m_dialogGui;
    int32_t m_result = 0;
    bool m_notifySheet;
    SmartPtr<State::Transition> m_retrieved;
    // Set by Cancel on the user-interface thread, read by the retrieval thread.
    std::atomic<bool> m_aborted{false};
    Signal<EventArg<Dialog>> m_completed;

protected:
    bool run() override;

private:
    // A piece of work the retrieval thread hands to the user-interface thread.
    class HandOver;

    // RetrievalLink, for the retrieval thread.
    SmartPtr<MFPStatus> status() override;
    RetrievalInputs inputs() override;
    void apply(SmartPtr<State::Transition> transition, bool includeNoOps, bool markChanged) override;
    void warnPaperSize() override;

    // Starts the thread once the dialog's peer exists, so that what it hands over has a window.
    void onDialogShowing(EventArg<Visible> event);
    // Runs `work` on the user-interface thread and waits until it is done (or the thread is
    // asked to stop).
    void handOver(std::function<void()> work);
    void onHandOver(SmartPtr<HandOver> work);
    // The settings of a failed retrieval, applied on the user-interface thread.
    void applyFailureSettings();
    void applyWithoutDevice();
    void postCompletion();

    Signal<SmartPtr<HandOver>> handOvers_;
    std::mutex lock_;
    std::condition_variable done_;
    RetrievalInputs inputs_;
    bool started_ = false;
};

} // namespace Qvist::XUL
