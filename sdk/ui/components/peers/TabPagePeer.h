// The peer of one page of a tab panel ("TabPage").
#pragma once
#include "ui/components/peers/Peer.h"

#include <string>

namespace Qvist::XUL {

class TabPagePeer : public virtual Peer {
public:
    ~TabPagePeer() override = default;
    virtual void setLabel(const std::wstring& label) = 0;
};

} // namespace Qvist::XUL
