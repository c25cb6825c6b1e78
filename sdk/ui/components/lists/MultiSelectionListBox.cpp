/*
 * Connects a multi-selection model to the peer that displays it. The model is attached from
 * construction on, but its events are dropped until realise has created a peer, which is then
 * filled from the model's current state. After that, content events change single rows and
 * selection events replace the peer's whole selection. Replacing the model empties the peer, moves
 * the connections and fills it again.
 */
#include "ui/components/lists/MultiSelectionListBox.h"

#include "ui/components/lists/ListBox.h"
#include "ui/components/lists/ListPeerSync.h"
#include "ui/components/peers/MultiSelectionListBoxPeer.h"

namespace Qvist::XUL {

namespace {

// Keeps data from ever being null, so the other methods dereference it unchecked.
SmartPtr<MultiSelectListData> orEmpty(SmartPtr<MultiSelectListData> data) {
    return data ? data : SmartPtr<MultiSelectListData>(new DefaultMultiSelectListData);
}

} // namespace

MultiSelectionListBox::MultiSelectionListBox(SmartPtr<Toolkit> toolkit)
    : Visible(toolkit), data(orEmpty(nullptr)) {
    connect();
}

MultiSelectionListBox::~MultiSelectionListBox() {
    // The model may be shared and outlive this widget, and the link holds only a raw pointer to
    // it. Ending the connections here works because data is released after this body has run.
    link_.disconnect();
}

MultiSelectionListBoxPeer* MultiSelectionListBox::typedPeer() const {
    // Null before realise, and also when the peer is of another kind.
    return dynamic_cast<MultiSelectionListBoxPeer*>(peer.get());
}

void MultiSelectionListBox::connect() {
    link_.connect(*data, this, &MultiSelectionListBox::updateSelection,
                  &MultiSelectionListBox::updateContent);
}

void MultiSelectionListBox::updateSelection(MultiListDataEventArg arg) {
    MultiSelectionListBoxPeer* p = typedPeer();
    if (p && (arg.type == DefaultMultiSelectListData::kReplaced ||
              arg.type == DefaultMultiSelectListData::kChanged))
        p->setSelected(arg.indices);
}

void MultiSelectionListBox::updateContent(MultiListDataEventArg arg) {
    MultiSelectionListBoxPeer* p = typedPeer();
    // Without the second test, front() on an empty vector would be undefined.
    if (!p || arg.indices.empty())
        return;
    const uint64_t first = arg.indices.front();
    switch (arg.type) {
    case DefaultMultiSelectListData::kInserted:
        p->insert(data->at(first), first);
        break;
    case DefaultMultiSelectListData::kRemoved:
        p->remove(first);
        break;
    case DefaultMultiSelectListData::kUpdated:
        p->update(first);
        break;
    default:
        break;
    }
}

void MultiSelectionListBox::realise() {
    peer = constructPeer("MultiListBox");
    MultiSelectionListBoxPeer* p = typedPeer();
    if (!p)
        return;
    // Model indexes on every path: the peer maps them to the rows it shows.
    for (uint64_t i = 0; i < data->size(); ++i)
        if (data->at(i).getState() != StateHidden)
            p->insert(data->at(i), i);
    // Comes after the rows, so the selected indexes refer to rows the peer already has.
    p->setSelected(data->selected());
}

void MultiSelectionListBox::setData(SmartPtr<MultiSelectListData> newData) {
    MultiSelectionListBoxPeer* p = typedPeer();
    if (p)
        ListPeerSync::empty(*p, data->size());
    // Must precede the assignment, which may destroy the old model while the link still points to
    // it.
    link_.disconnect();
    data = orEmpty(newData);
    connect();
    if (!p)
        return;
    // Written out because the shared fill ends with a single selected index, while this peer takes
    // a vector.
    for (uint64_t i = 0; i < data->size(); ++i) {
        p->insert(data->at(i), i);
        p->update(i);
    }
    p->setSelected(data->selected());
}

Dimension MultiSelectionListBox::getPreferredSize() {
    return withScrollBarRoom(Visible::getPreferredSize(), *this, orientation, preferredSize.width);
}

} // namespace Qvist::XUL
