// Text helpers of the stand-ins: names that Windows compares without case (files, registry keys,
// printers, environment variables) are compared through foldCase.
#pragma once
#include <string>

namespace QvPlatform {

// Upper-cases one UTF-16 unit the way Windows compares names: ASCII, Latin-1, Greek and
// Cyrillic letters; other units stay as they are.
wchar_t foldCase(wchar_t unit);
std::wstring foldCase(const std::wstring& text);
bool equalNoCase(const std::wstring& a, const std::wstring& b);

// Fixed-size character arrays inside structures hold 16-bit units: copy in (cut to fit,
// always terminated) and out.
void toUnits(const std::wstring& text, char16_t* units, size_t capacity);
std::wstring fromUnits(const char16_t* units, size_t capacity);

} // namespace QvPlatform
