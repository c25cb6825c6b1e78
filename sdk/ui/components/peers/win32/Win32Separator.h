// The peer of a separator: a sunken black frame that the layout stretches into a line.
#pragma once
#include "ui/components/peers/SeparatorPeer.h"
#include "ui/components/peers/win32/Win32Peer.h"

namespace Qvist::XUL {

class Separator;

class Win32Separator : public Win32Peer, public virtual SeparatorPeer {
public:
    Win32Separator(RawPtr<Separator> model, SmartPtr<Win32Peer> parent);

    RawPtr<Visible> getComponent() override;
    Dimension getMinimumSize() override;

protected:
    RawPtr<Separator> owner;
};

} // namespace Qvist::XUL
