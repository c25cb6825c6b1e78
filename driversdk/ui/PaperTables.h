// The paper sources a printer offers and the names of papers in the user's language, as device
// capabilities report them: the bin numbers and their names, the core driver's paper names
// localised, and the display text of a drawer's paper size setting.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace Qvist {

class UIHost;

// The entries of the lists in the caller's buffer, in characters.
inline constexpr size_t kBinNameWidth = 24;
inline constexpr size_t kPaperNameWidth = 64;
// The number of paper sources.
inline constexpr DWORD kBinCount = 9;

// Writes the bin numbers when a buffer is given and the previous result has room for all of
// them; 9 in every case.
DWORD getBins(DWORD previous, void* output);
// Writes the localised bin names on the same condition; 9 in every case.
DWORD getBinNames(UIHost& host, DWORD previous, void* output);
// Replaces each of the `count` names in the buffer that is a known English paper name by its
// localised text; the number of entries never changes. Returns `count`.
DWORD localisePaperNames(UIHost& host, DWORD count, void* output);
// The display text of a paper size setting value ("A4", "LetterR", ...); an unknown value is its
// own text.
std::wstring getPaperSizeDisplayName(UIHost& host, const std::wstring& value);

// The bare text identifiers of the bin, paper and display-name tables, each once.
std::vector<std::wstring> paperTableTextIds();

} // namespace Qvist
