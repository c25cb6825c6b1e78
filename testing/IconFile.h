// Icon files for tests: a directory of entries of the given sizes, each image `imageBytes` of
// filler, written where a Windows path says.
#pragma once
#include "qvplatform/Paths.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace QvTesting {

inline std::string iconFile(const std::vector<std::pair<int, int>>& sizes, size_t imageBytes = 8) {
    auto put = [](std::string& out, uint32_t value, int width) {
        for (int i = 0; i < width; ++i)
            out += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    std::string bytes;
    put(bytes, 0, 2);
    put(bytes, 1, 2);
    put(bytes, static_cast<uint32_t>(sizes.size()), 2);
    uint32_t offset = static_cast<uint32_t>(6 + 16 * sizes.size());
    for (auto [w, h] : sizes) {
        bytes += static_cast<char>(w & 0xFF); // 256 is written as 0
        bytes += static_cast<char>(h & 0xFF);
        put(bytes, 0, 2);
        put(bytes, 1, 2);
        put(bytes, 32, 2);
        put(bytes, static_cast<uint32_t>(imageBytes), 4);
        put(bytes, offset, 4);
        offset += static_cast<uint32_t>(imageBytes);
    }
    bytes.append(imageBytes * sizes.size(), '\x7f');
    return bytes;
}

inline void writeWindowsFile(const std::wstring& path, const std::string& bytes) {
    const std::string host = QvPlatform::Paths::toHost(path);
    std::filesystem::create_directories(std::filesystem::path(host).parent_path());
    std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace QvTesting
