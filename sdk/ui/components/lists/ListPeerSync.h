// Keeping a peer's rows in step with a list model: the same steps for every list widget whose
// peer has insert, remove, update and setSelectedIndex.
#pragma once
#include "ui/components/lists/ListData.h"

namespace Qvist::XUL::ListPeerSync {

// One content event of the model applied to the peer.
template <class P, class M> void applyContent(P& peer, M& data, const ListDataEventArg& arg) {
    switch (arg.type) {
    case ItemInserted:
        peer.insert(data.at(arg.index), arg.index);
        break;
    case ItemRemoved:
        peer.remove(arg.index);
        break;
    case ItemUpdated:
        peer.update(arg.index);
        break;
    default:
        break;
    }
}

// Every entry inserted in order (each followed by an update when asked), then the selection.
template <class P, class M> void fill(P& peer, M& data, bool updateEach) {
    for (uint64_t i = 0; i < data.size(); ++i) {
        peer.insert(data.at(i), i);
        if (updateEach)
            peer.update(i);
    }
    peer.setSelectedIndex(data.selectedIndex());
}

// The rows of a model of `rows` entries taken out, front first.
template <class P> void empty(P& peer, uint64_t rows) {
    for (uint64_t i = 0; i < rows; ++i)
        peer.remove(0);
}

} // namespace Qvist::XUL::ListPeerSync
