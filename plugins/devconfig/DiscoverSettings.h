// The worker of a local discovery: the search runs on its own thread while the UI thread waits
// in a loading dialog the user cannot close. The thread starts from inside the loading dialog's
// modal loop, so its end always finds the dialog's window; the printers it finds stay its own
// until the UI thread, after the join, lists them.
#pragma once
#include "DiscoveredPrinter.h"
#include "core/EventArg.h"
#include "core/Signal.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "core/Thread.h"
#include "model/UIHost.h"
#include "ui/components/dialogs/Dialog.h"
#include "ui/xul/GUI.h"

#include <vector>

namespace Qvist {

class DevLocalDiscovery;

class DiscoverSettings : public Util::Thread, public virtual SignalTarget {
public:
    // The search reaches the host through its owner.
    DiscoverSettings(UIHost* host, SmartPtr<XUL::GUI> dialogGui, DevLocalDiscovery* owner);
    ~DiscoverSettings() override;

    // Runs the search behind the loading dialog and lists what it found; -1 when the loading
    // dialog cannot be opened (nothing is searched).
    int execute();
    bool run() override;
    void onDiscoveryFinished(EventArg<XUL::Dialog> event);

    Signal<EventArg<XUL::Dialog>> finished;

private:
    void search();
    void onLoadingShown(EventArg<XUL::Dialog> event);

    DevLocalDiscovery* m_owner;
    SmartPtr<XUL::GUI> m_dialogGui;
    SmartPtr<XUL::GUI> m_loadingGui;
    int m_result = 0;
    Signal<EventArg<XUL::Dialog>> m_loadingOpen;
    std::vector<DiscoveredPrinter> m_found;
};

} // namespace Qvist
