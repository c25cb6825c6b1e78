// Icon files for tests: a directory of entries of the given sizes, each image `imageBytes` of
// filler, or of real 32-bit images painted by a function; written where a Windows path says.
#pragma once
#include "qvplatform/Paths.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace QvTesting {

inline void putLittle(std::string& out, uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

inline std::string iconFile(const std::vector<std::pair<int, int>>& sizes, size_t imageBytes = 8) {
    const auto put = putLittle;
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

// An icon file of square 32-bit images (with an empty mask), each pixel 0xAARRGGBB from
// `paint(x, y, size)`, the top row first.
template <class Paint> std::string paintedIconFile(const std::vector<int>& sizes, Paint paint) {
    std::vector<std::string> images;
    for (int n : sizes) {
        std::string image;
        putLittle(image, 40, 4);
        putLittle(image, static_cast<uint32_t>(n), 4);
        putLittle(image, static_cast<uint32_t>(2 * n), 4);
        putLittle(image, 1, 2);
        putLittle(image, 32, 2);
        image.append(24, '\0');
        for (int y = n - 1; y >= 0; --y)
            for (int x = 0; x < n; ++x)
                putLittle(image, paint(x, y, n), 4);
        image.append(static_cast<size_t>((n + 31) / 32 * 4 * n), '\0');
        images.push_back(std::move(image));
    }
    std::string bytes;
    putLittle(bytes, 0, 2);
    putLittle(bytes, 1, 2);
    putLittle(bytes, static_cast<uint32_t>(sizes.size()), 2);
    uint32_t offset = static_cast<uint32_t>(6 + 16 * sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        bytes += static_cast<char>(sizes[i] & 0xFF);
        bytes += static_cast<char>(sizes[i] & 0xFF);
        putLittle(bytes, 0, 2);
        putLittle(bytes, 1, 2);
        putLittle(bytes, 32, 2);
        putLittle(bytes, static_cast<uint32_t>(images[i].size()), 4);
        putLittle(bytes, offset, 4);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const std::string& image : images)
        bytes += image;
    return bytes;
}

inline void writeWindowsFile(const std::wstring& path, const std::string& bytes) {
    const std::string host = QvPlatform::Paths::toHost(path);
    std::filesystem::create_directories(std::filesystem::path(host).parent_path());
    std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace QvTesting
