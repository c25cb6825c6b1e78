// The peer of a file-save dialog ("SaveDialog").
#pragma once
#include "ui/components/peers/Peer.h"

namespace Qvist::XUL {

class SaveDialogPeer : public virtual Peer {
public:
    ~SaveDialogPeer() override = default;
};

} // namespace Qvist::XUL
