// The peer of a list box with many selected rows ("MultiListBox").
#pragma once
#include "ui/components/peers/Peer.h"

#include <cstdint>
#include <vector>

namespace Qvist::XUL {

class MultiSelectionListBoxPeer : public virtual Peer {
public:
    ~MultiSelectionListBoxPeer() override = default;
    virtual void setSelected(const std::vector<uint64_t>& indices) = 0;
    virtual void insert(const ListItem& item, uint64_t index) = 0;
    virtual void remove(uint64_t index) = 0;
    virtual void update(uint64_t index) = 0;
};

} // namespace Qvist::XUL
