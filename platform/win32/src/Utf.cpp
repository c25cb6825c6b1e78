/*
 * Copies wide text to a caller's buffer in wchar_t or char16_t units, all or nothing: "abc" needs
 * 4 units and returns 3, while a null or smaller buffer stays untouched and 4 is returned.
 */
#include "Utf.h"

#include <cstdint>

namespace QvWin32 {

template <class C> uint32_t copyOut(const std::wstring& text, C* buffer, uint32_t size) {
    uint32_t needed = static_cast<uint32_t>(text.size()) + 1;
    if (!buffer || size < needed)
        return needed;
    for (size_t i = 0; i < text.size(); ++i)
        buffer[i] = static_cast<C>(text[i]);
    buffer[text.size()] = 0;
    return needed - 1;
}

// The template's body is visible only here, so each unit type in use needs an explicit
// instantiation.
template uint32_t copyOut<wchar_t>(const std::wstring&, wchar_t*, uint32_t);
template uint32_t copyOut<char16_t>(const std::wstring&, char16_t*, uint32_t);

} // namespace QvWin32
