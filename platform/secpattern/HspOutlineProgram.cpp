// Stands in for the outside outline program of the hidden security pattern (installed as the
// archive prefix and "HSP.exe" in the install folder): "outline <section> <folder>" reads the
// 208-byte request from the named section, draws the line with the system's text outlines and
// writes "<folder>\<section>.tmp": an 8-byte little-endian count and the extent "x,y,w,h", then
// a count and the outline as path data. The outline is the text drawn at (0, 0), y downwards;
// the extent is (0, 0) and the drawn width and height.
//
// For tests it keeps each request it read as "<install folder>\received\<section>.bin" and
// misbehaves as "<install folder>\hsp.mode" says: "no file", "short counts" (each count 3 short
// of its text), "counts past the end" (the outline's count 100 past it) or "hang".
#include "core/Rect.h"
#include "dom/Path.h"
#include "pdlsupport/TextOutline.h"
#include "qvplatform/StandInProgram.h"
#include "qvplatform/Text.h"

#include <qvplatform/FontCacheLeaks.h>

#include <windows.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

namespace Program = QvPlatform::StandInProgram;

constexpr size_t kRequestSize = 208;

int32_t i32(const uint8_t* at) {
    return static_cast<int32_t>(uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 |
                                uint32_t(at[3]) << 24);
}

std::string zeroEnded(const uint8_t* at, size_t limit) {
    return std::string(reinterpret_cast<const char*>(at), strnlen(reinterpret_cast<const char*>(at), limit));
}

std::string number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(v));
    return buffer;
}

std::string countWord(uint64_t n) {
    std::string word(8, '\0');
    for (int i = 0; i < 8; ++i)
        word[i] = char(n >> (8 * i) & 0xFF);
    return word;
}

// The result's two blocks, or empty when the line cannot be drawn.
std::string resultOf(const uint8_t* r, const std::string& mode) {
    const std::string text = zeroEnded(r, 62), face = zeroEnded(r + 62, 124);
    Qvist::Rect extent;
    Qvist::SmartPtr<Qvist::Path> outline;
    try {
        outline = Qvist::convertToPath2(
            text, Qvist::FontStyleInfo(face, i32(r + 188), Qvist::FontStyleInfo::Regular),
            Qvist::DrawingInfo(i32(r + 192), i32(r + 196), i32(r + 200), i32(r + 204), 0, 0), extent);
    } catch (...) {
        return {};
    }
    if (!outline)
        return {};
    const std::string box = "0,0," + number(extent.width) + "," + number(extent.height);
    const std::string path = outline->toString();
    if (mode == "short counts")
        return countWord(box.size() - 3) + box + countWord(path.size() - 3) + path;
    if (mode == "counts past the end")
        return countWord(box.size()) + box + countWord(path.size() + 100) + path;
    return countWord(box.size()) + box + countWord(path.size()) + path;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4 || std::string(argv[1]) != "outline")
        return 1;
    const std::string folder = Program::folderOf(argv[0]);
    const std::string mode = Program::modeOf(folder, "hsp.mode");
    if (mode == "hang")
        for (;;)
            ::pause();
    const std::wstring section = QvPlatform::fromUtf8(argv[2]);
    HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, section.c_str());
    if (!mapping)
        return 1;
    auto* record = static_cast<uint8_t*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, kRequestSize));
    if (!record) {
        CloseHandle(mapping);
        return 1;
    }
    Program::keepRequest(folder, argv[2], record, kRequestSize);
    const std::string result = resultOf(record, mode);
    UnmapViewOfFile(record);
    CloseHandle(mapping);
    if (result.empty() || mode == "no file")
        return 0;
    return Program::writeWholeFile(QvPlatform::fromUtf8(argv[3]) + L"\\" + section + L".tmp", result) ? 0 : 1;
}
