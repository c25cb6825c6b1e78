/*
 * Records what the list widgets tell their peers and keeps copies of the rows for tests to compare
 * with the model. Insert, remove and update feed either a full copy that holds hidden rows too, or
 * a mapped one that leaves them out and tags the rest with model indexes. Insert is handed the
 * item, while update gets an index alone and reads the row back from the owning widget's model, so
 * the model must change before the peer is told. User actions run the other way: they set the
 * model's selection, then raise the widget's event.
 */
#include "testing/RecordingListPeers.h"

#include "core/TextConv.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/ListBox.h"
#include "ui/components/lists/ListView.h"
#include "ui/components/lists/MultiSelectionListBox.h"
#include "ui/components/lists/PopupMenu.h"
#include "ui/components/lists/RichList.h"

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
    // The peer must belong to a widget of type W, as the reference cast throws std::bad_cast
    // otherwise. The widget must also have a model, since its data pointer is dereferenced here.
    return *dynamic_cast<W&>(*peer.getComponent()).getData();
}

} // namespace

MirrorRow MirrorRow::of(const ListItem& item) {
    // The fields are copied, so a later change to the item reaches a mirror only through another
    // update.
    Qvist::SmartPtr<Qvist::Image> image = item.getImage();
    return MirrorRow{item.getId(), item.getLabel(), item.getState(), image ? image->getId() : std::string()};
}

void ListMirror::insert(const ListItem& item, uint64_t index) {
    // An index past the end appends: 9 in a list of three rows becomes 3.
    index = std::min<uint64_t>(index, rows_.size());
    // The selection follows its row: with row 2 of four selected, an insert at 1 or 2 moves it to
    // 3, while one at 3 leaves it. A selection that names no row is not moved, so the first insert
    // into an empty list keeps it at 0.
    if (index <= selected_ && selected_ < rows_.size())
        ++selected_;
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(index), MirrorRow::of(item));
}

void ListMirror::remove(uint64_t index) {
    if (index >= rows_.size())
        return;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
    // With row 3 selected, removing row 1 makes it 2. Removing the selected row itself leaves the
    // number alone, so it then names the row that moved up, or one past the end if the last row
    // went.
    if (index < selected_)
        --selected_;
}

void ListMirror::update(uint64_t index, const ListItem& item) {
    if (index < rows_.size())
        rows_[index] = MirrorRow::of(item);
}

std::vector<std::wstring> ListMirror::shownIds() const {
    std::vector<std::wstring> out;
    // The hidden bit is tested on its own, so a row with other state flags besides it is left out
    // as well.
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
    // An index the model does not have is still recorded but changes no row.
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
    // The model is set before onSelect is raised, so a slot that reads the selection from it finds
    // the new one.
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
    // The mirror stays as it is: its shownIds goes by the state read at the last insert or update,
    // not by this call.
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

std::vector<MappedRows::Row>::iterator MappedRows::find(uint64_t index) {
    // Gives end() for a model index whose row is hidden, since hidden rows are not stored.
    return std::find_if(rows_.begin(), rows_.end(), [index](const Row& r) { return r.index == index; });
}

// Tags from index on move up first, even when the new item is hidden, because the model has grown
// either way. With tags 0 and 2, a hidden item at 1 gives 0 and 3, and a visible one gives 0, 1
// and 3.
void MappedRows::insert(const ListItem& item, uint64_t index) {
    for (Row& r : rows_)
        if (r.index >= index)
            ++r.index;
    if (item.getState() == Qvist::XUL::StateHidden)
        return;
    // Placing the row before the first larger tag keeps the rows in model order.
    auto at = std::find_if(rows_.begin(), rows_.end(), [index](const Row& r) { return r.index > index; });
    rows_.insert(at, Row{index, MirrorRow::of(item)});
}

// The row may be hidden and so not stored, but the later tags still move down: from 0, 1 and 3,
// removing hidden row 2 gives 0, 1 and 2, while removing row 1 gives 0 and 2.
void MappedRows::remove(uint64_t index) {
    auto it = find(index);
    if (it != rows_.end())
        rows_.erase(it);
    for (Row& r : rows_)
        if (r.index > index)
            --r.index;
}

// Tags are not shifted, since an update leaves the model's length alone. A stored row is replaced,
// or erased once hidden; one not stored is added when it becomes visible, and is otherwise left
// out.
void MappedRows::update(uint64_t index, const ListItem& item) {
    auto it = find(index);
    // The whole state is compared, unlike the bit test in ListMirror::shownIds, so an item that is
    // hidden and carries another flag counts as shown here.
    const bool shown = item.getState() != Qvist::XUL::StateHidden;
    if (it != rows_.end()) {
        if (shown)
            it->row = MirrorRow::of(item);
        else
            rows_.erase(it);
    } else if (shown) {
        auto at = std::find_if(rows_.begin(), rows_.end(), [index](const Row& r) { return r.index > index; });
        rows_.insert(at, Row{index, MirrorRow::of(item)});
    }
}

void RecordingListViewPeer::setSelectedIndex(uint64_t index) {
    record("setSelectedIndex", indexText(index));
    mirror_.select(index);
}

void RecordingListViewPeer::insert(const Qvist::XUL::ListViewItem& item, uint64_t index) {
    // The texts go to the log only, as a MirrorRow has no place for them. An item "r1" with texts
    // "a" and "b" inserted at 2 is recorded with the arguments "2 r1 a b".
    std::string texts;
    for (const std::wstring& text : item.getData())
        texts += " " + Qvist::narrow(text);
    record("insert", indexText(index) + " " + Qvist::narrow(item.getId()) + texts);
    mirror_.insert(item, index);
}

void RecordingListViewPeer::remove(uint64_t index) {
    record("remove", indexText(index));
    mirror_.remove(index);
}

void RecordingListViewPeer::update(uint64_t index) {
    record("update", indexText(index));
    Qvist::XUL::ListViewData& data = *dynamic_cast<Qvist::XUL::ListView&>(*getComponent()).getData();
    if (index < data.size())
        mirror_.update(index, data.at(index));
}

void RecordingListViewPeer::click(uint64_t index) {
    auto& view = dynamic_cast<Qvist::XUL::ListView&>(*getComponent());
    view.getData()->setSelectedIndex(index);
    view.onSelect.emit(Qvist::EventArg<Qvist::XUL::ListView>(&view, index));
}

void RecordingMultiListBoxPeer::setSelected(const std::vector<uint64_t>& indices) {
    // Indexes 0, 2 and 5 are written as "0,2,5"; clearing the selection leaves the arguments
    // empty.
    std::string text;
    for (uint64_t i : indices)
        text += (text.empty() ? "" : ",") + indexText(i);
    record("setSelected", text);
    selection_ = indices;
}

void RecordingMultiListBoxPeer::insert(const ListItem& item, uint64_t index) {
    record("insert", indexText(index) + " " + Qvist::narrow(item.getId()));
    rows_.insert(item, index);
}

void RecordingMultiListBoxPeer::remove(uint64_t index) {
    record("remove", indexText(index));
    rows_.remove(index);
}

void RecordingMultiListBoxPeer::update(uint64_t index) {
    record("update", indexText(index));
    Qvist::XUL::MultiSelectListData& data =
        *dynamic_cast<Qvist::XUL::MultiSelectionListBox&>(*getComponent()).getData();
    if (index < data.size())
        rows_.update(index, data.at(index));
}

void RecordingMultiListBoxPeer::select(const std::vector<uint64_t>& indices) {
    auto& box = dynamic_cast<Qvist::XUL::MultiSelectionListBox&>(*getComponent());
    // The model and the event get the same indexes in the caller's order. They count model rows,
    // not positions among the rows on show.
    box.getData()->setSelected(indices);
    box.onSelect.emit(Qvist::XUL::MultiSelectionListBoxEventArg(&box, indices));
}

void RecordingRichListPeer::setSelectedIndex(uint64_t index) {
    record("setSelectedIndex", indexText(index));
}

void RecordingRichListPeer::insert(const ListItem& item, uint64_t index) {
    record("insert", indexText(index) + " " + Qvist::narrow(item.getId()));
    rows_.insert(item, index);
}

void RecordingRichListPeer::remove(uint64_t index) {
    record("remove", indexText(index));
    rows_.remove(index);
}

void RecordingRichListPeer::update(uint64_t index) {
    record("update", indexText(index));
    ListData& data = modelOf<Qvist::XUL::RichList>(*this);
    if (index < data.size())
        rows_.update(index, data.at(index));
}

void RecordingRichListPeer::click(uint64_t index) {
    auto& list = dynamic_cast<Qvist::XUL::RichList&>(*getComponent());
    // Hidden rows count in index: if row 1 is hidden, the second row on show is clicked with index
    // 2.
    list.getData()->setSelectedIndex(index);
    list.onSelect.emit(Qvist::EventArg<Qvist::XUL::RichList>(&list, index));
}

void RecordingRichListPeer::draw(uint64_t index) {
    auto& list = dynamic_cast<Qvist::XUL::RichList&>(*getComponent());
    Qvist::XUL::RichListItemRenderAttrib attrib;
    attrib.list = &list;
    // This points into the model and is read again after the slots have run, so a slot must not
    // remove the row being drawn.
    attrib.item = &list.getData()->at(index);
    attrib.background = Qvist::Colour(255, 255, 255, 255);
    attrib.foreground = Qvist::Colour(0, 0, 0, 255);
    list.onRenderItem.emit(attrib);
    record("paint", Qvist::narrow(attrib.item->getId()) + " " + attrib.background.toString() + " " +
                        attrib.foreground.toString());
}

void RecordingPopupMenuPeer::showMenu(Qvist::RawPtr<Qvist::XUL::Visible> component, int x, int y) {
    record("showMenu", (component ? Qvist::narrow(component->getId()) : std::string("none")) + " " +
                           std::to_string(x) + "," + std::to_string(y));
    std::vector<uint64_t> path;
    // Emptying path_ makes the answer good for one menu: a later showMenu, even one opened while
    // the choice is being reported, counts as dismissed unless willChoose is called again.
    path.swap(path_);
    if (path.empty())
        return;
    auto& menu = dynamic_cast<Qvist::XUL::PopupMenu&>(*getComponent());
    // Stays null for a menu that is not a PopupMenuV3 or has no data; the choice is then reported
    // by its first position alone.
    Qvist::XUL::PopupMenuV3Item* item = nullptr;
    if (auto* v3 = dynamic_cast<Qvist::XUL::PopupMenuV3*>(&menu); v3 && v3->getData()) {
        Qvist::SmartPtr<Qvist::XUL::PopupMenuV3Data> level = v3->getData();
        // For the path 2, 0 this takes item 2 of the top menu, steps into its sub-menu and ends on
        // item 0 there. Each position but the last must therefore name an item that has a
        // sub-menu.
        for (size_t i = 0; i < path.size(); ++i) {
            item = &level->itemAt(path[i]);
            if (i + 1 < path.size())
                level = item->getSubMenu();
        }
    }
    // The index reported is the top-level position, 2 in that example, while item is the one at
    // the end of the path.
    menu.reportChoice(component, Qvist::Point(static_cast<float>(x), static_cast<float>(y)), path.front(),
                      item);
}

void addListKinds(RecordingPeerFactory& factory) {
    factory.addKind<RecordingListBoxPeer>("ListBox");
    factory.addKind<RecordingComboBoxPeer>("ComboBox");
    factory.addKind<RecordingListViewPeer>("ListView");
    // Kind strings need not match class names: the peer of a MultiSelectionListBox goes by
    // "MultiListBox".
    factory.addKind<RecordingMultiListBoxPeer>("MultiListBox");
    factory.addKind<RecordingRichListPeer>("RichList");
    factory.addKind<RecordingPopupMenuPeer>("PopupMenu");
}

} // namespace QvTesting
