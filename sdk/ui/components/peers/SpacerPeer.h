// The peer of an empty space ("Spacer").
#pragma once
#include "ui/components/peers/Peer.h"

namespace Qvist::XUL {

class SpacerPeer : public virtual Peer {
public:
    ~SpacerPeer() override = default;
};

} // namespace Qvist::XUL
