// Puts a finished temporary file in the place of another so that a crash or a power cut leaves
// either the old or the new content, never an empty file.
#pragma once
#include <string>

namespace Qvist {

// Flushes `temporary` to disk, then renames it over `target`, written through. On failure the
// temporary file is removed, `target` is as it was, and false returns with the last error set.
bool replaceFile(const std::wstring& temporary, const std::wstring& target);

} // namespace Qvist
