// The attributes by key that every list widget answers from its model.
#pragma once
#include "ui/components/lists/ListData.h"

#include <optional>
#include <string>

namespace Qvist::XUL::ListAttributes {

// "selectedIndex", "size" and "selectedItem"; nothing for any other key.
std::optional<std::wstring> get(ListData& data, const std::wstring& key);
// "selected" gives the selected entry, any other key the first entry with that id; KeyError
// with "No such item " and the key when none has it.
void* getObject(ListData& data, const std::wstring& key);
// "selectedIndex", "selectedItem" and "selected"; false for any other key.
bool setSelection(ListData& data, const std::wstring& key, const std::wstring& value);
// The position of the first entry with that id; nothing when none has it.
std::optional<uint64_t> find(ListData& data, const std::wstring& id);
// The position of the first entry with that id; KeyError with `prefix` and the id when none has it.
uint64_t indexOf(ListData& data, const std::wstring& id, const std::wstring& prefix);

} // namespace Qvist::XUL::ListAttributes
