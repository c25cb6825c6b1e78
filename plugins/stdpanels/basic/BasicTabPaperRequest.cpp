#include "basic/BasicPlugin.h"

#include "ui/components/peers/Peer.h"

using namespace Qvist;

void BasicPlugin::postTabPaperRequest() {
    if (!paperTypeList || !paperTypeList->isRealised())
        return;
    // The peer's window runs the emission from its queue, after the handler that asked for it
    // and the transitions it issued have returned.
    paperTypeList->getPeer()->postEvent(signalTabPaperRequest,
                                        EventArg<XUL::Visible>(SmartPtr<XUL::Visible>(paperTypeList)));
}
