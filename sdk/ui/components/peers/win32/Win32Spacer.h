// The peer of a spacer: an empty "STATIC" that shows what lies below it unless it is opaque.
#pragma once
#include "ui/components/peers/SpacerPeer.h"
#include "ui/components/peers/win32/Win32Peer.h"

namespace Qvist::XUL {

class Spacer;

class Win32Spacer : public Win32Peer, public virtual SpacerPeer {
public:
    Win32Spacer(RawPtr<Spacer> model, SmartPtr<Win32Peer> parent);

    RawPtr<Visible> getComponent() override;
    LRESULT WmColour(WPARAM hdc, LPARAM control) override;

protected:
    RawPtr<Spacer> owner;
};

} // namespace Qvist::XUL
