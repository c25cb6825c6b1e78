#include "ui/components/lists/DefaultListData.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "ui/components/lists/ListIndex.h"

#include <stdexcept>

namespace Qvist::XUL {

void throwBadSubscript() {
    throw std::out_of_range("invalid vector<T> subscript");
}

ListData::~ListData() = default;
ListDataV2::~ListDataV2() = default;

DefaultListData::DefaultListData() = default;

DefaultListData::DefaultListData(const std::vector<SmartPtr<Image>>& images) {
    for (const SmartPtr<Image>& image : images)
        items.push_back(std::make_unique<DefaultListItem>(image, L""));
}

DefaultListData::DefaultListData(const std::vector<std::pair<std::wstring, std::wstring>>& entries) {
    for (const auto& [id, label] : entries)
        items.push_back(std::make_unique<DefaultListItem>(label, id));
}

DefaultListData::~DefaultListData() = default;

ListItem& DefaultListData::at(const std::wstring& id) {
    return *items[getIndex(id)];
}

ListItem& DefaultListData::at(uint64_t index) {
    return *checkedAt(items, index);
}

uint64_t DefaultListData::getIndex(const std::wstring& id) const {
    for (uint64_t i = 0; i < items.size(); ++i)
        if (items[i]->id == id)
            return i;
    throw KeyError(narrow(id));
}

bool DefaultListData::getState(uint64_t index, ListItemState& out) const {
    if (index >= items.size())
        return false;
    out = items[index]->state;
    return true;
}

void DefaultListData::raise(Signal<ListDataEventArg>& signal, uint64_t index, ListDataEventType type) {
    signal.emit(ListDataEventArg(*this, index, type));
}

void DefaultListData::setSelectedIndex(uint64_t index) {
    if (index == selectedPosition || index >= items.size())
        return;
    selectedPosition = index;
    raise(onSelectionChange, index, SelectionChanged);
}

void DefaultListData::setSelected(const std::wstring& id) {
    if (selectedPosition < items.size() && items[selectedPosition]->id == id)
        return;
    selectedPosition = getIndex(id);
    raise(onSelectionChange, selectedPosition, SelectionChanged);
}

void DefaultListData::setSelected(const ListItem& item) {
    setSelected(item.getId());
}

DefaultListData* DefaultListData::clone() const {
    auto* copy = new DefaultListData;
    for (const auto& item : items)
        copy->items.push_back(std::make_unique<DefaultListItem>(*item));
    copy->selectedPosition = selectedPosition;
    return copy;
}

void DefaultListData::push_back(const DefaultListItem& item) {
    insert(item, items.size());
}

void DefaultListData::push_back(const std::wstring& text) {
    push_back(DefaultListItem(text, text));
}

void DefaultListData::push_back(SmartPtr<Image> image) {
    push_back(DefaultListItem(image, L""));
}

void DefaultListData::insert(const DefaultListItem& item, uint64_t pos) {
    pos = std::min<uint64_t>(pos, items.size());
    auto entry = std::make_unique<DefaultListItem>(item);
    // The selection stays on its entry; on an empty list the new first entry is the selected one.
    if (pos <= selectedPosition && selectedPosition < items.size())
        ++selectedPosition;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(pos), std::move(entry));
    raise(onContentChange, pos, ItemInserted);
}

void DefaultListData::insert(SmartPtr<Image> image, uint64_t pos) {
    insert(DefaultListItem(image, L""), pos);
}

void DefaultListData::remove(uint64_t index) {
    if (index >= items.size())
        return;
    if (index == selectedPosition) {
        // The first shown entry other than this one; disabled entries qualify.
        uint64_t next = 0;
        for (uint64_t i = 0; i < items.size(); ++i)
            if (i != index && !items[i]->isHidden()) {
                next = i;
                break;
            }
        selectedPosition = next;
        raise(onSelectionChange, next, SelectionChanged);
    }
    raise(onContentChange, index, ItemRemoved);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    if (index < selectedPosition)
        --selectedPosition;
}

void DefaultListData::reselectFirstNormal() {
    uint64_t next = 0;
    for (uint64_t i = 0; i < items.size(); ++i)
        if (items[i]->state == StateNormal) {
            next = i;
            break;
        }
    selectedPosition = next;
    raise(onSelectionChange, next, SelectionChanged);
}

void DefaultListData::setLabel(uint64_t index, const std::wstring& label) {
    if (index >= items.size())
        return;
    items[index]->label = label;
    raise(onContentChange, index, ItemUpdated);
}

void DefaultListData::setImage(uint64_t index, SmartPtr<Image> image) {
    if (index >= items.size())
        return;
    items[index]->image = image;
    raise(onContentChange, index, ItemUpdated);
}

void DefaultListData::setState(uint64_t index, ListItemState state) {
    if (index >= items.size())
        return;
    const ListItemState current = items[index]->state;
    if ((state == StateDisabled && (current & StateHidden)) ||
        (state == StateHidden && (current & StateDisabled)))
        state = StateHiddenDisabled;
    items[index]->state = state;
    if (state != StateNormal && index == selectedPosition)
        reselectFirstNormal();
    raise(onContentChange, index, ItemUpdated);
}

void DefaultListData::setHidden(uint64_t index, bool hidden) {
    if (index >= items.size())
        return;
    items[index]->setHidden(hidden);
    if (hidden && index == selectedPosition)
        reselectFirstNormal();
    raise(onContentChange, index, ItemUpdated);
}

void DefaultListData::setLabel(const std::wstring& id, const std::wstring& label) {
    setLabel(getIndex(id), label);
}

void DefaultListData::setImage(const std::wstring& id, SmartPtr<Image> image) {
    setImage(getIndex(id), image);
}

void DefaultListData::setState(const std::wstring& id, ListItemState state) {
    setState(getIndex(id), state);
}

void DefaultListData::setHidden(const std::wstring& id, bool hidden) {
    setHidden(getIndex(id), hidden);
}

} // namespace Qvist::XUL
