// Small helpers of the fuzz targets: the check that stops a run, the run's private platform
// root, whole-file reads and writes, and input read as UTF-16.
#pragma once
#include "testing/PlatformRoot.h"

#include <cstddef>
#include <cstdint>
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

// The input read as little-endian UTF-16 units, a last odd byte left out.
inline std::wstring utf16Units(const uint8_t* data, size_t size) {
    std::wstring out;
    for (size_t i = 0; i + 1 < size; i += 2)
        out.push_back(static_cast<wchar_t>(data[i] | data[i + 1] << 8));
    return out;
}

} // namespace QvFuzz
