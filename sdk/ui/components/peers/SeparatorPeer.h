// The peer of a separator line ("Separator").
#pragma once
#include "ui/components/peers/Peer.h"

namespace Qvist::XUL {

class SeparatorPeer : public virtual Peer {
public:
    ~SeparatorPeer() override = default;
};

} // namespace Qvist::XUL
