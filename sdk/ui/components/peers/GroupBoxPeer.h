// The peer of a framed group box ("GroupBox").
#pragma once
#include "ui/components/peers/Peer.h"

#include <string>

namespace Qvist::XUL {

class GroupBoxPeer : public virtual Peer {
public:
    ~GroupBoxPeer() override = default;
    virtual void setLabel(const std::wstring& label) = 0;
};

} // namespace Qvist::XUL
