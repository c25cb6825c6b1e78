#include "profiles/ProfileListData.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace Qvist {

ProfileListData::ProfileListData(SmartPtr<XUL::Toolkit> toolkit,
                                 const std::vector<std::pair<std::wstring, std::wstring>>& pairs)
    : toolkit(toolkit) {
    items.reserve(pairs.size());
    for (const auto& [label, id] : pairs)
        items.emplace_back(toolkit, label, id);
}

ProfileListData::~ProfileListData() = default;

void ProfileListData::raise(Signal<XUL::ListDataEventArg>& signal, uint64_t index,
                            XUL::ListDataEventType type) {
    signal.emit(XUL::ListDataEventArg(*this, index, type));
}

XUL::ListItem& ProfileListData::at(const std::wstring& id) {
    for (ProfileListItem& item : items)
        if (item.id == id)
            return item;
    throw XUL::KeyError(narrow(id));
}

XUL::ListItem& ProfileListData::at(uint64_t index) {
    if (index >= items.size())
        throw std::out_of_range("invalid vector<T> subscript");
    return items[index];
}

void ProfileListData::setSelectedIndex(uint64_t index) {
    selected = index;
    raise(onSelectionChange, index, XUL::SelectionChanged);
}

void ProfileListData::setSelected(const std::wstring& id) {
    if (selected < items.size() && items[selected].id == id)
        return;
    auto found =
        std::find_if(items.begin(), items.end(), [&](const ProfileListItem& item) { return item.id == id; });
    if (found == items.end())
        throw XUL::KeyError(narrow(id));
    selected = static_cast<uint64_t>(found - items.begin());
    raise(onSelectionChange, selected, XUL::SelectionChanged);
}

void ProfileListData::setSelected(const XUL::ListItem& item) {
    setSelected(dynamic_cast<const ProfileListItem&>(item).getId());
}

ProfileListData* ProfileListData::clone() const {
    auto* copy = new ProfileListData();
    copy->items = items;
    copy->selected = selected;
    copy->toolkit = toolkit;
    return copy;
}

void ProfileListData::push_back(const ProfileListItem& item) {
    items.push_back(item);
    raise(onContentChange, items.size() - 1, XUL::ItemInserted);
}

void ProfileListData::insert(const ProfileListItem& item, uint64_t index) {
    if (index > items.size())
        throw std::out_of_range("invalid vector<T> subscript");
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), item);
    raise(onContentChange, index, XUL::ItemInserted);
}

void ProfileListData::remove(uint64_t index) {
    if (index >= items.size())
        throw std::out_of_range("invalid vector<T> subscript");
    if (index == selected) {
        selected = 0;
        raise(onSelectionChange, 0, XUL::SelectionChanged);
    }
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    raise(onContentChange, index, XUL::ItemRemoved);
}

void ProfileListData::setState(uint64_t index, XUL::ListItemState state) {
    if (index >= size())
        return;
    if (state != XUL::StateNormal && index == selected) {
        selected = 0;
        while (selected < items.size() && (items[selected].isHidden() || selected == index))
            ++selected;
        if (selected == items.size())
            selected = 0;
        raise(onSelectionChange, selected, XUL::SelectionChanged);
    }
    items[index].state = state;
    raise(onContentChange, index, XUL::ItemUpdated);
}

void ProfileListData::sort() {
    if (items.size() < 2)
        return;
    // Each key is worked out once rather than at every comparison: localising is the costly part.
    std::vector<std::pair<std::wstring, ProfileListItem>> keyed;
    keyed.reserve(items.size() - 1);
    for (size_t i = 1; i < items.size(); ++i)
        keyed.emplace_back(items[i].sortKey(), items[i]);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 1; i < items.size(); ++i)
        items[i] = keyed[i - 1].second;
    for (uint64_t i = 1; i < items.size(); ++i)
        raise(onContentChange, i, XUL::ItemUpdated);
}

} // namespace Qvist
