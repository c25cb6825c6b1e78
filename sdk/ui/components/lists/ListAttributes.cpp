#include "ui/components/lists/ListAttributes.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "properties/NumberText.h"

namespace Qvist::XUL::ListAttributes {

std::optional<std::wstring> get(ListData& data, const std::wstring& key) {
    if (key == L"selectedIndex")
        return widen(std::to_string(data.selectedIndex()));
    if (key == L"size")
        return widen(std::to_string(data.size()));
    if (key == L"selectedItem")
        return data.selectedItem().getId();
    return std::nullopt;
}

std::optional<uint64_t> find(ListData& data, const std::wstring& id) {
    for (uint64_t i = 0; i < data.size(); ++i)
        if (data.at(i).getId() == id)
            return i;
    return std::nullopt;
}

uint64_t indexOf(ListData& data, const std::wstring& id, const std::wstring& prefix) {
    if (std::optional<uint64_t> at = find(data, id))
        return *at;
    throw KeyError(narrow(prefix + id));
}

void* getObject(ListData& data, const std::wstring& key) {
    if (key == L"selected")
        return &data.selectedItem();
    return &data.at(indexOf(data, key, L"No such item "));
}

bool setSelection(ListData& data, const std::wstring& key, const std::wstring& value) {
    if (key == L"selectedIndex") {
        // A negative number becomes an index far beyond the size, which the model ignores.
        data.setSelectedIndex(static_cast<uint64_t>(static_cast<int64_t>(destringify<int>(narrow(value)))));
        return true;
    }
    if (key == L"selectedItem" || key == L"selected") {
        data.setSelectedIndex(indexOf(data, value, L"No Such Item "));
        return true;
    }
    return false;
}

} // namespace Qvist::XUL::ListAttributes
