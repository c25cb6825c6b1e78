// The peer of a progress bar ("ProgressBar").
#pragma once
#include "ui/components/peers/Peer.h"

namespace Qvist::XUL {

class ProgressBarPeer : public virtual Peer {
public:
    ~ProgressBarPeer() override = default;
    virtual void setValue(int value) = 0;
};

} // namespace Qvist::XUL
