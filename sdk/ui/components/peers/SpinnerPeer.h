// The peer of a pair of up and down arrows ("Spinner").
#pragma once
#include "ui/components/Orientation.h"
#include "ui/components/peers/Peer.h"

namespace Qvist::XUL {

class SpinnerPeer : public virtual Peer {
public:
    ~SpinnerPeer() override = default;
    virtual void setOrientation(Orientation orientation) = 0;
};

} // namespace Qvist::XUL
