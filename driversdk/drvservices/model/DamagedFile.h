// A damaged file a reader replaces is first kept beside it, as "<name>.damaged-<n>" with the
// first free n, so that whatever the user had can still be recovered.
#pragma once
#include "core/File.h"

#include <optional>

namespace Qvist {

// The name the file was kept under; nothing when there was no file or it could not be moved.
std::optional<File> keepDamagedFile(const File& file);

} // namespace Qvist
