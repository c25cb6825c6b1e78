/*
 * Stores list entries and a vector of selected indexes, and raises an event after each stored
 * change. Selection events carry the whole selection, so a listener can replace its own copy
 * instead of merging; content events carry one row index. Selected indexes are positions, so
 * removing a row has to renumber those behind it.
 */
#include "ui/components/lists/MultiSelectListData.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "ui/components/lists/ListIndex.h"

#include <algorithm>

namespace Qvist::XUL {

MultiSelectListData::~MultiSelectListData() = default;

// The braces make one element of value 0, not a vector of length 0.
DefaultMultiSelectListData::DefaultMultiSelectListData() : selection{0} {}

DefaultMultiSelectListData::~DefaultMultiSelectListData() = default;

void DefaultMultiSelectListData::raise(Signal<MultiListDataEventArg>& signal, std::vector<uint64_t> indices,
                                       int32_t type) {
    signal.emit(MultiListDataEventArg(*this, std::move(indices), type));
}

ListItem& DefaultMultiSelectListData::at(uint64_t index) {
    return *checkedAt(items, index);
}

ListItem& DefaultMultiSelectListData::at(const std::wstring& id) {
    for (auto& item : items)
        if (item->id == id)
            return *item;
    throw KeyError(narrow(id));
}

void DefaultMultiSelectListData::setSelected(std::vector<uint64_t> indices) {
    // Copied first, because the argument is then moved into the event.
    selection = indices;
    raise(onSelectionChange, std::move(indices), kReplaced);
}

void DefaultMultiSelectListData::resetSelected(uint64_t index) {
    setSelected({index});
}

void DefaultMultiSelectListData::addSelected(uint64_t index) {
    // Appended without a search, so adding an index twice stores it twice.
    selection.push_back(index);
    raise(onSelectionChange, selection, kChanged);
}

MultiSelectListData* DefaultMultiSelectListData::clone() const {
    return new DefaultMultiSelectListData;
}

void DefaultMultiSelectListData::push_back(const DefaultListItem& item) {
    insert(item, items.size());
}

void DefaultMultiSelectListData::push_back(const std::wstring& text) {
    push_back(DefaultListItem(text, text));
}

void DefaultMultiSelectListData::insert(const DefaultListItem& item, uint64_t pos) {
    pos = std::min<uint64_t>(pos, items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(pos), std::make_unique<DefaultListItem>(item));
    raise(onContentChange, {pos}, kInserted);
}

void DefaultMultiSelectListData::remove(uint64_t index) {
    if (index >= items.size())
        return;
    if (std::find(selection.begin(), selection.end(), index) != selection.end()) {
        // Erases repeated copies of the index too, so none is left to point at the row that moves
        // into its place.
        std::erase(selection, index);
        raise(onSelectionChange, selection, kChanged);
    }
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    // With {1, 3, 4} selected, removing row 3 first reports {1, 4} in the old numbering, then
    // leaves {1, 3} here. The shift has no selection event of its own; the removal event below
    // tells listeners that later rows moved down.
    for (uint64_t& selected : selection)
        if (selected > index)
            --selected;
    raise(onContentChange, {index}, kRemoved);
}

} // namespace Qvist::XUL
