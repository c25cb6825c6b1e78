// A short key that every spelling of one file path shares, for the names of system objects
// that processes derive from a path (named mutexes): the full path with "\" separators, case
// folded, hashed with 64-bit FNV-1a over its UTF-16 units, as 16 hex digits.
#pragma once
#include <string>

namespace Qvist {

std::wstring pathKey(std::wstring path);

} // namespace Qvist
