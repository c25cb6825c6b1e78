// The peer of a context menu ("PopupMenu").
#pragma once
#include "ui/components/peers/Peer.h"

namespace Qvist::XUL {

class PopupMenuPeer : public virtual Peer {
public:
    ~PopupMenuPeer() override = default;
    virtual void showMenu(RawPtr<Visible> owner, int x, int y) = 0;
};

} // namespace Qvist::XUL
