// The peer of a file-open dialog ("LoadDialog").
#pragma once
#include "ui/components/peers/Peer.h"

namespace Qvist::XUL {

class LoadDialogPeer : public virtual Peer {
public:
    ~LoadDialogPeer() override = default;
};

} // namespace Qvist::XUL
