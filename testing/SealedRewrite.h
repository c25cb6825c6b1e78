// Rewrites a sealed state file in place (same file, same size, same modification time), the way
// an edit that its readers cannot tell by the file's identity or times would change it.
#pragma once
#include "qvplatform/StateFile.h"
#include "testing/Golden.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace QvTesting {

// Replaces the first `from` in the file's body by `to` (of the same length) and seals it again;
// false when the file is not sealed, `from` is not in it or the lengths differ.
inline bool rewriteSealedInPlace(const std::string& path, const std::string& from, const std::string& to) {
    struct stat old {};
    std::string body;
    if (from.size() != to.size() || ::stat(path.c_str(), &old) != 0 ||
        !QvPlatform::StateFile::unseal(readFile(path), body))
        return false;
    const size_t at = body.find(from);
    if (at == std::string::npos)
        return false;
    body.replace(at, from.size(), to);
    const std::string text = QvPlatform::StateFile::seal(body);
    FILE* out = std::fopen(path.c_str(), "r+b");
    if (!out)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fclose(out) != 0 || !written)
        return false;
    const struct timespec times[2] = {old.st_atim, old.st_mtim};
    struct stat now {};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0 && ::stat(path.c_str(), &now) == 0 &&
           now.st_ino == old.st_ino && now.st_size == old.st_size;
}

} // namespace QvTesting
