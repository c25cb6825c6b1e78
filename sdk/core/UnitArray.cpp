#include "core/UnitArray.h"

namespace Qvist {

std::wstring fromUnitArray(const char16_t* units, size_t capacity) {
    std::wstring text;
    for (size_t i = 0; i < capacity && units[i]; ++i)
        text.push_back(static_cast<wchar_t>(units[i]));
    return text;
}

void toUnitArray(const std::wstring& text, char16_t* units, size_t capacity) {
    if (capacity == 0)
        return;
    size_t n = 0;
    for (; n + 1 < capacity && n < text.size(); ++n)
        units[n] = static_cast<char16_t>(text[n]);
    units[n] = 0;
}

} // namespace Qvist
