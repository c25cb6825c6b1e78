// The add-printer search on a thread of its own, while the user-interface thread waits in a
// loading dialog the user cannot close: the network printers and the installed printers whose
// driver a new printer may take. However the search ends, the thread hands the loading
// dialog's close to the user-interface thread, which closes it once it is shown; the caller
// then emits `signal` with `result`. Made on the caller's stack for one search.
#pragma once
#include "PrintersListArg.h"

#include "core/EventArg.h"
#include "core/Signal.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "core/Thread.h"
#include "ui/components/Toolkit.h"
#include "ui/components/dialogs/Dialog.h"
#include "ui/components/dialogs/SubDialog.h"

#include <string>

namespace Qvist {

class UIHost;

class LookupPrinters : public Util::Thread, public SignalTarget {
public:
    // Takes the host's model values the search reads now, on the user-interface thread.
    LookupPrinters(UIHost& host, SmartPtr<XUL::SubDialog> loadingDialog, SmartPtr<XUL::Toolkit> toolkit,
                   std::wstring printerName, std::string broadcastAddress, int port, int timeout,
                   std::string community);
    // Waits for the thread, which uses the members.
    ~LookupPrinters() override;

    // Realises the loading dialog first, so that its close waits for the dialog's window.
    void start() override;

    SmartPtr<XUL::Toolkit> toolkit;
    SmartPtr<XUL::SubDialog> loadingDialog;
    std::wstring printerName;
    std::string broadcastAddress;
    int broadcastPort;
    int broadcastTimeout;
    UIHost* host;
    Signal<PrintersListArg> signal;
    PrintersListArg result;

protected:
    // True when the search ran to its end, false when an error ended it.
    bool run() override;
    // The search itself: the two lists into `result`.
    virtual void lookUp();

private:
    void listDriverSources();
    void onSearchEnded(EventArg<XUL::Dialog> event);

    std::string community_;
    RecognitionInputs inputs_;
    Signal<EventArg<XUL::Dialog>> searchEnded_;
};

} // namespace Qvist
