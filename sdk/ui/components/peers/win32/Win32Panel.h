// The peer of a panel: a plain child window that passes its child controls' notifications on to
// their peers.
#pragma once
#include "ui/components/peers/PanelPeer.h"
#include "ui/components/peers/win32/Win32Peer.h"

namespace Qvist::XUL {

class Panel;

class Win32Panel : public Win32Peer, public PanelPeer {
public:
    Win32Panel(RawPtr<Panel> panel, SmartPtr<Win32Peer> parent);

    RawPtr<Visible> getComponent() override;
    // The null brush when a container above the control stacks its children, so the control is
    // drawn over what lies below it; else the panel's background brush.
    LRESULT WmColour(WPARAM hdc, LPARAM control) override;
    LRESULT SubclassWndProc(UINT msg, WPARAM wparam, LPARAM lparam) override;

    // The class-window dispatch first, the subclass dispatch for what it leaves: the container
    // dispatch of the panel and the group box.
    static LRESULT containerDispatch(Win32Peer& peer, UINT msg, WPARAM wparam, LPARAM lparam);

protected:
    RawPtr<Panel> panel;
};

} // namespace Qvist::XUL
