#include "others/CodeText.h"

namespace Qvist {

namespace {

bool isCodeCharacter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'-' ||
           c == L'.' || c == L'_';
}

} // namespace

void keepCodeCharacters(std::wstring& text) {
    std::erase_if(text, [](wchar_t c) { return !isCodeCharacter(c); });
}

} // namespace Qvist
