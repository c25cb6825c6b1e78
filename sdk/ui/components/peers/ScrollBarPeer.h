// The peer of a scroll bar ("ScrollBar").
#pragma once
#include "ui/components/Orientation.h"
#include "ui/components/peers/Peer.h"

#include <cstdint>

namespace Qvist::XUL {

// Inherits Peer virtually, so an implementation that also reaches Peer through its own base holds
// one shared Peer, and these setters belong to that same object.
class ScrollBarPeer : public virtual Peer {
public:
    ~ScrollBarPeer() override = default;
    virtual void setMin(uint64_t min) = 0;
    virtual void setMax(uint64_t max) = 0;
    virtual void setInc(uint64_t inc) = 0;
    virtual void setPos(uint64_t pos) = 0;
    virtual void setOrientation(Orientation orientation) = 0;
};

} // namespace Qvist::XUL
