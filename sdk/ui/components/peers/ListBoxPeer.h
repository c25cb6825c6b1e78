// The peer of a list box ("ListBox"); indices are those of the list model.
#pragma once
#include "core/Point.h"
#include "ui/components/peers/Peer.h"

#include <cstdint>

namespace Qvist::XUL {

class ListBoxPeer : public virtual Peer {
public:
    ~ListBoxPeer() override = default;
    virtual void setSelectedIndex(uint64_t index) = 0;
    virtual void insert(const ListItem& item, uint64_t index) = 0;
    virtual void remove(uint64_t index) = 0;
    virtual void update(uint64_t index) = 0;
    virtual uint64_t itemAt(Point point) = 0;
    virtual void createTooltip(bool tooltip) = 0;
};

} // namespace Qvist::XUL
