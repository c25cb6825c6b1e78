#include "testing/RecordingListPeers.h"

#include "core/TextConv.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/ListBox.h"

#include <algorithm>

using Qvist::XUL::ComboBox;
using Qvist::XUL::ListBox;
using Qvist::XUL::ListData;
using Qvist::XUL::ListItem;

namespace QvTesting {

namespace {

std::string indexText(uint64_t index) {
    return std::to_string(index);
}

// The model of the list widget that owns a peer.
template <class W> ListData& modelOf(const RecordingPeer& peer) {
    return *dynamic_cast<W&>(*peer.getComponent()).getData();
}

} // namespace

MirrorRow MirrorRow::of(const ListItem& item) {
    Qvist::SmartPtr<Qvist::Image> image = item.getImage();
    return MirrorRow{item.getId(), item.getLabel(), item.getState(), image ? image->getId() : std::string()};
}

void ListMirror::insert(const ListItem& item, uint64_t index) {
    index = std::min<uint64_t>(index, rows_.size());
    if (index <= selected_ && selected_ < rows_.size())
        ++selected_;
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(index), MirrorRow::of(item));
}

void ListMirror::remove(uint64_t index) {
    if (index >= rows_.size())
        return;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
    if (index < selected_)
        --selected_;
}

void ListMirror::update(uint64_t index, const ListItem& item) {
    if (index < rows_.size())
        rows_[index] = MirrorRow::of(item);
}

std::vector<std::wstring> ListMirror::shownIds() const {
    std::vector<std::wstring> out;
    for (const MirrorRow& row : rows_)
        if (!(row.state & Qvist::XUL::StateHidden))
            out.push_back(row.id);
    return out;
}

void RecordingListBoxPeer::setSelectedIndex(uint64_t index) {
    record("setSelectedIndex", indexText(index));
    mirror_.select(index);
}

void RecordingListBoxPeer::insert(const ListItem& item, uint64_t index) {
    record("insert", indexText(index) + " " + Qvist::narrow(item.getId()));
    mirror_.insert(item, index);
}

void RecordingListBoxPeer::remove(uint64_t index) {
    record("remove", indexText(index));
    mirror_.remove(index);
}

void RecordingListBoxPeer::update(uint64_t index) {
    record("update", indexText(index));
    ListData& data = modelOf<ListBox>(*this);
    if (index < data.size())
        mirror_.update(index, data.at(index));
}

uint64_t RecordingListBoxPeer::itemAt(Qvist::Point point) {
    record("itemAt",
           std::to_string(static_cast<int>(point.x)) + "," + std::to_string(static_cast<int>(point.y)));
    return static_cast<uint64_t>(point.y);
}

void RecordingListBoxPeer::createTooltip(bool tooltip) {
    record("createTooltip", Qvist::stringify(tooltip));
}

void RecordingListBoxPeer::pick(uint64_t index) {
    auto& box = dynamic_cast<ListBox&>(*getComponent());
    box.getData()->setSelectedIndex(index);
    box.onSelect.emit(Qvist::XUL::ListBoxEventArg(&box, static_cast<int>(index)));
}

void RecordingComboBoxPeer::setDroppedSize(const Qvist::XUL::Dimension& size) {
    record("setDroppedSize", std::to_string(size.width) + "x" + std::to_string(size.height));
}

void RecordingComboBoxPeer::setDroppedHeight(int height) {
    record("setDroppedHeight", std::to_string(height));
}

void RecordingComboBoxPeer::setSelectedIndex(uint64_t index) {
    record("setSelectedIndex", indexText(index));
    mirror_.select(index);
}

void RecordingComboBoxPeer::insert(const ListItem& item, uint64_t index) {
    record("insert", indexText(index) + " " + Qvist::narrow(item.getId()));
    mirror_.insert(item, index);
}

void RecordingComboBoxPeer::hide(uint64_t index) {
    record("hide", indexText(index));
}

void RecordingComboBoxPeer::remove(uint64_t index) {
    record("remove", indexText(index));
    mirror_.remove(index);
}

void RecordingComboBoxPeer::update(uint64_t index) {
    record("update", indexText(index));
    ListData& data = modelOf<ComboBox>(*this);
    if (index < data.size())
        mirror_.update(index, data.at(index));
}

void RecordingComboBoxPeer::pick(uint64_t index) {
    auto& box = dynamic_cast<ComboBox&>(*getComponent());
    box.getData()->setSelectedIndex(index);
    box.onSelect.emit(Qvist::EventArg<ComboBox>(&box, index));
}

void addListKinds(RecordingPeerFactory& factory) {
    factory.addKind<RecordingListBoxPeer>("ListBox");
    factory.addKind<RecordingComboBoxPeer>("ComboBox");
}

} // namespace QvTesting
