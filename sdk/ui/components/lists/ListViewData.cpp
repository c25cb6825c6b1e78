/*
 * Keeps list-view rows, column titles and one selected index in memory, and reports row and
 * selection changes through the two signals inherited from the list model. Selecting and inserting
 * store the new state before raising the event, so a handler that reads the model back sees the
 * new value. Removal can raise two events, one for the selection while the row is still there and
 * one for the content after it has gone.
 */
#include "ui/components/lists/ListViewData.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "ui/components/lists/ListIndex.h"

#include <typeinfo>

namespace Qvist::XUL {

ListViewItem::~ListViewItem() = default;

DefaultListViewItem::DefaultListViewItem(const std::wstring& id, SmartPtr<Image> image,
                                         std::vector<std::wstring> data)
    : id(id), image(image), data(std::move(data)) {}

DefaultListViewItem::~DefaultListViewItem() = default;

const std::wstring& DefaultListViewItem::getLabel() const {
    // The result is a reference, so the fallback must outlive the call.
    static const std::wstring kEmpty;
    return data.empty() ? kEmpty : data.front();
}

ListViewData::~ListViewData() = default;

DefaultListViewData::DefaultListViewData() = default;
DefaultListViewData::~DefaultListViewData() = default;

void DefaultListViewData::raise(Signal<ListDataEventArg>& signal, uint64_t index, ListDataEventType type) {
    signal.emit(ListDataEventArg(*this, index, type));
}

ListViewItem& DefaultListViewData::at(uint64_t index) {
    return *checkedAt(items, index);
}

ListViewItem& DefaultListViewData::at(const std::wstring& id) {
    for (auto& item : items)
        if (item->id == id)
            return *item;
    throw KeyError(narrow(id));
}

void DefaultListViewData::setSelectedIndex(uint64_t index) {
    if (index == selected_)
        return;
    selected_ = index;
    raise(onSelectionChange, index, SelectionChanged);
}

void DefaultListViewData::setSelected(const ListItem& item) {
    setSelected(dynamic_cast<const DefaultListViewItem&>(item).getId());
}

void DefaultListViewData::setSelected(const std::wstring& id) {
    // The range check guards the subscript, since selected_ may be kNoSelection or lie beyond the
    // rows. With repeated ids, a selected row that already matches stays selected; otherwise the
    // first match wins.
    if (selected_ < items.size() && items[selected_]->id == id)
        return;
    for (uint64_t i = 0; i < items.size(); ++i)
        if (items[i]->id == id) {
            selected_ = i;
            raise(onSelectionChange, i, SelectionChanged);
            return;
        }
    throw KeyError(narrow(id));
}

// Rows are copied one by one, so the two models share no row objects. The fields are filled
// directly, without events, and listeners of this model are not carried over.
DefaultListViewData* DefaultListViewData::clone() const {
    auto* copy = new DefaultListViewData;
    for (const auto& item : items)
        copy->items.push_back(std::make_unique<DefaultListViewItem>(*item));
    copy->columns = columns;
    copy->selected_ = selected_;
    return copy;
}

void DefaultListViewData::push_back(const DefaultListViewItem& item) {
    insert(item, items.size());
}

void DefaultListViewData::insert(const DefaultListViewItem& item, uint64_t pos) {
    pos = std::min<uint64_t>(pos, items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(pos),
                 std::make_unique<DefaultListViewItem>(item));
    raise(onContentChange, pos, ItemInserted);
}

void DefaultListViewData::remove(uint64_t index) {
    if (index >= items.size())
        return;
    if (index == selected_) {
        selected_ = 0;
        raise(onSelectionChange, 0, SelectionChanged);
    }
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    // With row 3 selected, removing row 1 makes selected_ 2 without a selection event, as the same
    // row stays selected. kNoSelection is the largest index, so without the second test it would
    // be decremented into an ordinary number.
    if (index < selected_ && selected_ != kNoSelection)
        --selected_;
    raise(onContentChange, index, ItemRemoved);
    if (items.empty())
        selected_ = kNoSelection;
}

} // namespace Qvist::XUL
