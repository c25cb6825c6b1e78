// The characters a name may not hold when it later names a file or folder on the device or on
// this machine: the 20 that document-filing folder names refuse (path separators and ":"
// among them).
#pragma once
#include <string>

namespace Qvist {

bool isForbiddenNameCharacter(wchar_t unit);
bool hasForbiddenNameCharacter(const std::wstring& name);
// A name that can only name a file: none of the forbidden characters, no control character
// and no "..".
bool isPlainFileName(const std::wstring& name);

} // namespace Qvist
