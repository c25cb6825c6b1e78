#include "model/DamagedFile.h"

#include <string>

namespace Qvist {

std::optional<File> keepDamagedFile(const File& file) {
    if (!file.exists())
        return std::nullopt;
    for (int n = 1;; ++n) {
        File kept(std::wstring(file) + L".damaged-" + std::to_wstring(n));
        if (kept.exists())
            continue;
        File moving = file;
        if (!moving.move(kept))
            return std::nullopt;
        return kept;
    }
}

} // namespace Qvist
