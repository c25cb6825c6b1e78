#include "ui/components/lists/PopupMenuData.h"

#include "ui/components/lists/ListIndex.h"

namespace Qvist::XUL {

PopupMenuItem::~PopupMenuItem() = default;
PopupMenuData::~PopupMenuData() = default;

DefaultPopupMenuItem::DefaultPopupMenuItem(const std::wstring& label, const std::wstring& value)
    : DefaultPopupMenuItem(label, false, true, value) {}

DefaultPopupMenuItem::DefaultPopupMenuItem(const std::wstring& label, bool checkbox,
                                           const std::wstring& value)
    : DefaultPopupMenuItem(label, checkbox, true, value) {}

DefaultPopupMenuItem::DefaultPopupMenuItem(const std::wstring& label, bool checkbox, bool enabled,
                                           const std::wstring& value)
    : value(value), label(label), checkbox(checkbox), enabled(enabled) {}

DefaultPopupMenuV3Item::DefaultPopupMenuV3Item(const std::wstring& label, const std::wstring& value,
                                               DefaultPopupMenuV3ItemStyle style)
    : value(value), label(label) {
    auto has = [style](DefaultPopupMenuV3ItemStyle flag) {
        return (static_cast<int32_t>(style) & static_cast<int32_t>(flag)) != 0;
    };
    if (has(DefaultPopupMenuV3ItemStyle::Checked))
        checkbox = true, checked = true;
    if (has(DefaultPopupMenuV3ItemStyle::Unchecked))
        checkbox = true, checked = false;
    if (has(DefaultPopupMenuV3ItemStyle::Disabled))
        enabled = false;
    if (has(DefaultPopupMenuV3ItemStyle::Hidden))
        hidden = true;
}

DefaultPopupMenuV3Item::~DefaultPopupMenuV3Item() = default;

SmartPtr<PopupMenuV3Data> DefaultPopupMenuV3Item::getSubMenu() {
    return SmartPtr<PopupMenuV3Data>(subMenu.get());
}

void DefaultPopupMenuV3Item::setSubMenu(SmartPtr<DefaultPopupMenuV3Data> menu) {
    subMenu = menu;
}

DefaultPopupMenuData::DefaultPopupMenuData() = default;

DefaultPopupMenuData::DefaultPopupMenuData(
    const std::vector<std::pair<std::wstring, std::wstring>>& entries) {
    for (const auto& [value, label] : entries)
        push_back(label, value);
}

DefaultPopupMenuData::~DefaultPopupMenuData() = default;

PopupMenuItem& DefaultPopupMenuData::at(uint64_t index) {
    return *checkedAt(items, index);
}

void DefaultPopupMenuData::setSelectedIndex(uint64_t index) {
    selected = index < items.size() ? index : 0;
}

void DefaultPopupMenuData::push_back(const DefaultPopupMenuItem& item) {
    items.push_back(std::make_unique<DefaultPopupMenuItem>(item));
}

void DefaultPopupMenuData::push_back(const std::wstring& label, const std::wstring& value) {
    push_back(DefaultPopupMenuItem(label, value));
}

void DefaultPopupMenuData::setHidden(uint64_t index, bool hidden) {
    if (index == selected)
        selected = 0;
    if (index < items.size())
        items[index]->hidden = hidden;
}

void DefaultPopupMenuData::remove(uint64_t index) {
    if (index == selected)
        selected = 0;
    if (index < items.size())
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
}

DefaultPopupMenuV3Data::DefaultPopupMenuV3Data() = default;
DefaultPopupMenuV3Data::~DefaultPopupMenuV3Data() = default;

PopupMenuV3Item& DefaultPopupMenuV3Data::itemAt(uint64_t index) {
    return *checkedAt(items, index);
}

void DefaultPopupMenuV3Data::push_back(const DefaultPopupMenuV3Item& item) {
    items.push_back(std::make_unique<DefaultPopupMenuV3Item>(item));
}

void DefaultPopupMenuV3Data::push_back(const std::wstring& label, const std::wstring& value,
                                       DefaultPopupMenuV3ItemStyle style) {
    push_back(DefaultPopupMenuV3Item(label, value, style));
}

void DefaultPopupMenuV3Data::remove(uint64_t index) {
    if (index < items.size())
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace Qvist::XUL
