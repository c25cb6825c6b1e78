// The peer of a vertically scrolling container ("ScrollPanel").
#pragma once
#include "ui/components/peers/Peer.h"

namespace Qvist::XUL {

class ScrollPanelPeer : public virtual Peer {
public:
    ~ScrollPanelPeer() override = default;
};

} // namespace Qvist::XUL
