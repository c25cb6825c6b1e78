// The peer of a list view ("ListView").
#pragma once
#include "ui/components/peers/Peer.h"

#include <cstdint>

namespace Qvist::XUL {

class ListViewPeer : public virtual Peer {
public:
    ~ListViewPeer() override = default;
    virtual void setSelectedIndex(uint64_t index) = 0;
    virtual void insert(const ListViewItem& item, uint64_t index) = 0;
    virtual void remove(uint64_t index) = 0;
    virtual void update(uint64_t index) = 0;
};

} // namespace Qvist::XUL
