// UTF-16 (one code unit per wchar_t) and UTF-8 conversions for the stand-in's own use: host
// file names, environment values. Unpaired surrogates and bad bytes become U+FFFD.
#pragma once
#include <string>

namespace QvWin32 {

std::string toUtf8(const std::wstring& text);
std::wstring toUtf16(const std::string& text);

// Copies `text` into `buffer` of `size` units with a terminator, Windows style: the length
// without the terminator when it fits, else the size needed with the terminator.
template <class C> uint32_t copyOut(const std::wstring& text, C* buffer, uint32_t size);

} // namespace QvWin32
