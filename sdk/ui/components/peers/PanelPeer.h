// The peer of a plain container ("Panel").
#pragma once
#include "ui/components/peers/Peer.h"

namespace Qvist::XUL {

class PanelPeer : public virtual Peer {
public:
    ~PanelPeer() override = default;
};

} // namespace Qvist::XUL
