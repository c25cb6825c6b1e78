// The peer of a combo box ("ComboBox"); indices are those of the list model.
#pragma once
#include "ui/components/peers/Peer.h"

#include <cstdint>

namespace Qvist::XUL {

class ComboBoxPeer : public virtual Peer {
public:
    ~ComboBoxPeer() override = default;
    virtual void setDroppedSize(const Dimension& size) = 0;
    virtual void setDroppedHeight(int height) = 0;
    virtual void setSelectedIndex(uint64_t index) = 0;
    virtual void insert(const ListItem& item, uint64_t index) = 0;
    using Peer::hide;
    virtual void hide(uint64_t index) = 0;
    virtual void remove(uint64_t index) = 0;
    virtual void update(uint64_t index) = 0;
    // The width the closed field needs to show its widest entry whole; 0 when the peer does not
    // measure its entries.
    virtual uint32_t getWidestEntryWidth() { return 0; }
};

} // namespace Qvist::XUL
