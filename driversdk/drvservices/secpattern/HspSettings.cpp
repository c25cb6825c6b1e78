#include "secpattern/HspSettings.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "properties/PropertyManager.h"
#include "services/FileBackingStoreIO.h"
#include "ui/components/lists/ListIndex.h"

#include <algorithm>
#include <cctype>
#include <tuple>

namespace Qvist {

using XUL::ListDataEventArg;
using XUL::ListDataEventType;

namespace {

// Where a child of a presets file goes in the list: named presets by their number ("9" before
// "10", "99" before "100"), then any other names; the sort is stable, so ties keep the tree's
// order.
using PresetOrder = std::tuple<bool, size_t, std::string>;

PresetOrder presetOrder(const std::string& name) {
    const bool numeric = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    if (!numeric)
        return {true, 0, {}};
    const std::string digits = name.substr(std::min(name.find_first_not_of('0'), name.size()));
    return {false, digits.size(), digits};
}

} // namespace

HspSettings::HspSettings() {
    HspItem item;
    item.setId(HspItem::kNoPatternId);
    items.push_back(item);
}

HspSettings::HspSettings(const Property& presets) {
    std::vector<std::pair<PresetOrder, const Property*>> children;
    for (const auto& [name, child] : presets)
        children.emplace_back(presetOrder(name), &child);
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : children)
        items.emplace_back(*entry.second);
}

HspSettings::~HspSettings() = default;

void HspSettings::raise(Signal<ListDataEventArg>& signal, uint64_t index, ListDataEventType type) {
    signal.emit(ListDataEventArg(*this, index, type));
}

uint64_t HspSettings::find(const std::wstring& id) const {
    for (uint64_t i = 0; i < items.size(); ++i)
        if (items[i].getId() == id)
            return i;
    return items.size();
}

HspItem& HspSettings::at(const std::wstring& id) {
    const uint64_t index = find(id);
    if (index == items.size())
        throw XUL::KeyError(narrow(id));
    return items[index];
}

HspItem& HspSettings::at(uint64_t index) {
    return XUL::checkedAt(items, index);
}

void HspSettings::setSelectedIndex(uint64_t index) {
    if (index == selected || index >= items.size())
        return;
    selected = index;
    raise(onSelectionChange, index, XUL::SelectionChanged);
}

void HspSettings::setSelected(const std::wstring& id) {
    if (selected < items.size() && items[selected].getId() == id)
        return;
    const uint64_t index = find(id);
    if (index == items.size())
        throw XUL::KeyError(narrow(id));
    setSelectedIndex(index);
}

void HspSettings::setSelected(const XUL::ListItem& item) {
    setSelected(item.getId());
}

uint64_t HspSettings::push_back(HspItem item) {
    const uint64_t index = find(item.getId());
    if (index < items.size()) {
        items[index] = item;
        raise(onContentChange, index, XUL::ItemUpdated);
        return index;
    }
    items.push_back(item);
    raise(onContentChange, index, XUL::ItemInserted);
    return index;
}

void HspSettings::add(HspItem item) {
    setSelectedIndex(push_back(std::move(item)));
}

void HspSettings::edit(HspItem /*oldItem*/, HspItem newItem) {
    const uint64_t index = find(newItem.getId());
    if (index == items.size())
        return;
    items[index] = newItem;
    raise(onContentChange, index, XUL::ItemUpdated);
    setSelectedIndex(index);
}

void HspSettings::remove(uint64_t index) {
    if (index >= items.size())
        return;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    raise(onContentChange, index, XUL::ItemRemoved);
    setSelectedIndex(0);
}

std::string HspSettings::presetName(uint64_t index) {
    return (index < 10 ? "0" : "") + std::to_string(index);
}

void HspSettings::save(const File& file) {
    PropertyManager manager;
    for (uint64_t i = 0; i < items.size(); ++i)
        manager[presetName(i)] = items[i].toProperty();
    manager.saveIO(SmartPtr<Services::BackingStoreIO>(new Services::FileBackingStoreIO(file, false)));
}

HspItem& HspSettings::selectedHspItem() {
    return at(selected);
}

std::wstring HspSettings::getText1() {
    return selectedHspItem().getText1();
}

std::wstring HspSettings::getText2() {
    return selectedHspItem().getText2();
}

std::wstring HspSettings::getText3() {
    return selectedHspItem().getText3();
}

std::wstring HspSettings::getFont() {
    return selectedHspItem().getFont();
}

std::wstring HspSettings::getFontSize() {
    return selectedHspItem().getFontSize();
}

std::wstring HspSettings::getPos() {
    return selectedHspItem().getPos();
}

std::wstring HspSettings::getRepeat() {
    return selectedHspItem().getRepeat();
}

std::wstring HspSettings::getPattern() {
    return selectedHspItem().getPattern();
}

std::wstring HspSettings::getAngle() {
    return selectedHspItem().getAngle();
}

std::wstring HspSettings::getTxtOnly() {
    return selectedHspItem().getTxtOnly();
}

std::wstring HspSettings::getEffect() {
    return selectedHspItem().getEffect();
}

std::wstring HspSettings::getDensity() {
    return selectedHspItem().getDensity();
}

std::wstring HspSettings::getVisibleDensity() {
    return selectedHspItem().getVisibleDensity();
}

std::wstring HspSettings::getInvisibleDensity() {
    return selectedHspItem().getInvisibleDensity();
}

} // namespace Qvist
