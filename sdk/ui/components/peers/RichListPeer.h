// The peer of a list whose rows are drawn by the model ("RichList").
#pragma once
#include "ui/components/peers/Peer.h"

#include <cstdint>

namespace Qvist::XUL {

class RichListPeer : public virtual Peer {
public:
    ~RichListPeer() override = default;
    virtual void setSelectedIndex(uint64_t index) = 0;
    virtual void insert(const ListItem& item, uint64_t index) = 0;
    virtual void remove(uint64_t index) = 0;
    virtual void update(uint64_t index) = 0;
};

} // namespace Qvist::XUL
