// Small helpers of the fuzz targets: the check that stops a run, the run's private platform
// root, and whole-file reads and writes.
#pragma once
#include "testing/PlatformRoot.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace QvFuzz {

inline void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

// A private platform root for the whole run, removed when it ends.
inline const QvTesting::PlatformRoot& runRoot() {
    static QvTesting::PlatformRoot root;
    return root;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes `bytes` as the file at `path`, making its folder first.
inline void writeFile(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace QvFuzz
