// Text conversions: UTF-8 narrow strings and UTF-16 wide strings (one code unit per element),
// bool texts, and splitting text into tokens.
#pragma once
#include <string>
#include <vector>

namespace Qvist {

// UTF-8 to UTF-16. Lenient: a byte that cannot begin a sequence is taken as the Latin-1
// character of that value, following bytes are not checked for the continuation pattern,
// and a sequence cut short by the end of the text is converted byte by byte as Latin-1.
std::wstring widen(const std::string& text);

// UTF-16 to UTF-8. A surrogate unit is joined with the unit after it, whatever that is; a
// surrogate as the last unit is written as a code point of its own.
std::string narrow(const std::wstring& text);

std::string stringify(bool value);
std::wstring stringifyW(bool value);

// Text to value. "true"/"True" and "false"/"False" exactly; any other text is read as the
// number 0 or 1; anything else gives false.
template <class T> T destringify(const std::string& text);
template <class T> T destringify(const std::wstring& text);
template <> bool destringify<bool>(const std::string& text);
template <> bool destringify<bool>(const std::wstring& text);

// " \t\n\v\f\r": the delimiter set for tokenize.
template <class C> std::basic_string<C> whitespaceChars();
template <> std::string whitespaceChars<char>();
template <> std::wstring whitespaceChars<wchar_t>();

// The maximal runs of characters that are not delimiters, in order; never an empty token.
std::vector<std::string> tokenize(const std::string& text, const std::string& delimiters);
std::vector<std::wstring> tokenize(const std::wstring& text, const std::wstring& delimiters);

} // namespace Qvist
