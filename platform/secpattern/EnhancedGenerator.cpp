// Stands in for the outside generator of the enhanced security pattern (installed as the archive
// prefix and "lurvex.exe" in the driver folder): "<library> /m=.. /d=.. /s=.. /p=.. /n=.. /j=..
// /w=.. /h=.. /o=.." writes the data file named by /p=: the magic 1B 54 4C 57, the data offset
// 20, the data length, the width /w= and the height /h=, then one bit a pixel, a set bit paper,
// marks along diagonal lines whose spacing comes from the serial number, the job name and the
// tracking text.
//
// For tests it logs each run as "<its folder>\runs\<n>.args": its working folder and then each
// argument, every one ended by a NUL byte; and it misbehaves as "<its folder>\lurvex.mode" says:
// "no file", "wrong magic" (1B 54 4C 58), "short data" (a data length of half the raster),
// "header larger than its data" (the whole raster's length, half of it written) or "hang".
#include "qvplatform/StandInProgram.h"
#include "qvplatform/Text.h"

#include <windows.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace Program = QvPlatform::StandInProgram;

void logRun(const std::string& folder, int argc, char** argv) {
    const std::string runs = folder + "/runs";
    std::filesystem::create_directories(runs);
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(runs))
        ++n;
    std::ofstream out(runs + "/" + std::to_string(n) + ".args", std::ios::binary);
    const std::string here = std::filesystem::current_path().string();
    out.write(here.c_str(), std::streamsize(here.size() + 1));
    for (int i = 1; i < argc; ++i)
        out.write(argv[i], std::streamsize(std::string(argv[i]).size() + 1));
}

std::string valueOf(int argc, char** argv, const std::string& opening) {
    for (int i = 2; i < argc; ++i)
        if (std::string(argv[i]).rfind(opening, 0) == 0)
            return std::string(argv[i]).substr(opening.size());
    return {};
}

std::string word(uint32_t v) {
    return {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}

// Marks (clear bits) along diagonals every `spacing` pixels; paper elsewhere.
std::string raster(uint32_t width, uint32_t height, uint32_t spacing) {
    const uint32_t rowBytes = (width + 7) / 8;
    std::string rows(size_t(rowBytes) * height, '\xFF');
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            if ((x + y) % spacing == 0)
                rows[size_t(y) * rowBytes + x / 8] &= char(~(0x80 >> (x % 8)));
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 11)
        return 1;
    const std::string folder = Program::folderOf(argv[0]);
    logRun(folder, argc, argv);
    const std::string mode = Program::modeOf(folder, "lurvex.mode");
    if (mode == "hang")
        for (;;)
            ::pause();
    if (mode == "no file")
        return 0;
    const uint32_t width = uint32_t(std::strtoul(valueOf(argc, argv, "/w=").c_str(), nullptr, 10));
    const uint32_t height = uint32_t(std::strtoul(valueOf(argc, argv, "/h=").c_str(), nullptr, 10));
    const std::string seed =
        valueOf(argc, argv, "/n=") + valueOf(argc, argv, "/j=") + valueOf(argc, argv, "/s=");
    uint32_t spacing = 40;
    for (unsigned char c : seed)
        spacing = 40 + (spacing * 31 + c) % 40;
    std::string rows = raster(width, height, spacing);
    uint32_t length = uint32_t(rows.size());
    if (mode == "short data")
        rows.resize(length /= 2);
    else if (mode == "header larger than its data")
        rows.resize(rows.size() / 2);
    const std::string magic = mode == "wrong magic" ? "\x1BTLX" : "\x1BTLW";
    const std::wstring path = QvPlatform::fromUtf8(valueOf(argc, argv, "/p="));
    const std::string bytes = magic + word(20) + word(length) + word(width) + word(height) + rows;
    return Program::writeWholeFile(path, bytes) ? 0 : 1;
}
