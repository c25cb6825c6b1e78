// Version texts of plug-ins, libraries and the driver: up to four numbers separated by "." or
// ",".
#pragma once
#include <array>
#include <string>

namespace Qvist {

// The four numbers of `text` (missing ones 0); false when the text holds neither separator.
// A part without digits reads as 0.
bool parseVersion(const std::wstring& text, std::array<int, 4>& numbers);

// The four numbers of a dotted version text of a customisation package or of the driver it is
// judged against: empty pieces (leading, trailing or repeated dots) are skipped, pieces after the
// fourth ignored, missing ones 0. False, numbers all 0, when the text has no piece or a piece
// that holds no number (blanks and a sign, then at least one digit).
bool parseDottedVersion(const std::wstring& text, std::array<int, 4>& numbers);

// 1 when a is newer than b, 2 when it is older, 3 when they are equal or either is not a
// version text.
int compareVersions(const std::wstring& a, const std::wstring& b);

} // namespace Qvist
