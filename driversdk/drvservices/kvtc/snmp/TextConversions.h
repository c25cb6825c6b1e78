// Small text conversions the driver layer shares: decimal texts of integers, narrow and wide,
// the number at the start of a wide text, and ASCII lower-casing.
#pragma once
#include <string>

namespace Qvist {

std::string intToString(int value);
// The decimal text; empty when the stream cannot format it.
std::wstring intToWString(int value);
// The number the text begins with (leading white space skipped); 0 when it begins with none.
int wstringToInt(const std::wstring& text);
// Lowers the ASCII letters A to Z and leaves every other byte (UTF-8 sequences included) as it
// is; returns `text`.
std::string& toLowerInPlace(std::string& text);

} // namespace Qvist
