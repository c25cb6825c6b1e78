// The watermark assistant as tests and the demo install it (the product prefix and "WM.exe" in
// the install folder): "outline <section> <folder>" reads the 1324-byte request from the named
// section, draws the text through the GDI stand-in's path brackets, moves the anchor by the
// alignments and writes "<folder>\<section>.tmp", a 4-byte length and the outline text.
//
// For tests it also keeps each request it read as "<install folder>\received\<section>.bin",
// and it misbehaves as "<install folder>\wmassist.mode" says: "no file", "length 0", "short
// file", "length past the end" or "hang".
#include <qvplatform/FontCacheLeaks.h>

#include "core/WatermarkOutlineRequest.h"
#include "qvplatform/StandInProgram.h"
#include "qvplatform/Text.h"

#include <windows.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace Program = QvPlatform::StandInProgram;

namespace Request = Qvist::WatermarkOutlineRequest;

constexpr size_t kUnitLimit = 256;

// UTF-8 into at most 256 units; text that does not convert is taken byte by byte (as ANSI).
std::wstring units(const std::string& text) {
    std::wstring out;
    bool ok = true;
    for (size_t i = 0; i < text.size() && ok;) {
        uint32_t cp = 0;
        const size_t n = QvPlatform::decodeUtf8(text.data() + i, text.size() - i, cp);
        if (n == 0) {
            ok = false;
            break;
        }
        if (cp >= 0x10000) {
            out += wchar_t(0xD800 + ((cp - 0x10000) >> 10));
            out += wchar_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += wchar_t(cp);
        }
        i += n;
    }
    if (ok && out.size() <= kUnitLimit)
        return out;
    out.clear();
    for (unsigned char c : text)
        out += wchar_t(c);
    return out;
}

std::string number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(v));
    return buffer;
}

// The outline of the request's text, or empty when it cannot be drawn.
std::string outlineOf(const Request::Fields& q) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return {};
    // Only the path is kept, so a one-pixel bitmap stands for the page-sized one.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 1, 1);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const std::wstring face = units(q.face);
    HFONT font = CreateFontW(-MulDiv(q.pointSize, q.resolution, 72), 0, int(q.angle * 10), int(q.angle * 10),
                             q.bold ? 700 : 400, q.italic, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, UINT(std::max(q.horizontal, 0) | std::max(q.vertical, 0)));
    const std::wstring text = units(q.text);
    BeginPath(dc);
    TextOutW(dc, 0, 0, text.c_str(), int(text.size()));
    EndPath(dc);
    FlattenPath(dc);
    const int count = GetPath(dc, nullptr, nullptr, 0);
    std::vector<POINT> points(count > 0 ? size_t(count) : 0);
    std::vector<BYTE> types(points.size());
    if (count > 0)
        GetPath(dc, points.data(), types.data(), count);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteObject(bitmap);
    DeleteDC(dc);
    if (points.empty())
        return {};

    long left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (const POINT& p : points) {
        left = std::min(left, long(p.x));
        right = std::max(right, long(p.x));
        top = std::min(top, long(p.y));
        bottom = std::max(bottom, long(p.y));
    }
    float dx = q.x, dy = q.y;
    if (q.horizontal == 0)
        dx = q.x - float(left);
    else if (q.horizontal == 2)
        dx = q.x - float(right);
    else if (q.horizontal == 6)
        dx = q.x - float(left + right) / 2;
    if (q.vertical == 0)
        dy = q.y - float(top);
    else if (q.vertical == 8)
        dy = q.y - float(bottom);
    else if (q.vertical == 24)
        dy = q.y - float(top + bottom) / 2;

    std::string out = "F1 ";
    BYTE run = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const BYTE type = types[i] & ~PT_CLOSEFIGURE;
        if (type == PT_MOVETO) {
            out += "M ";
            run = 0;
        } else if (type != run) {
            out += type == PT_BEZIERTO ? "C " : "L ";
            run = type;
        }
        out += number(float(points[i].x) + dx) + "," + number(float(points[i].y) + dy) + " ";
    }
    return out + "z";
}

std::string lengthWord(uint32_t n) {
    return {char(n & 0xFF), char(n >> 8 & 0xFF), char(n >> 16 & 0xFF), char(n >> 24 & 0xFF)};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return 1;
    if (std::string(argv[1]) != "outline")
        return 0;
    const std::string folder = Program::folderOf(argv[0]);
    const std::string mode = Program::modeOf(folder, "wmassist.mode");
    if (mode == "hang")
        for (;;)
            ::pause();
    const std::wstring section = QvPlatform::fromUtf8(argv[2]);
    HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, section.c_str());
    if (!mapping)
        return 0;
    auto* record = static_cast<uint8_t*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, Request::kSize));
    if (!record) {
        CloseHandle(mapping);
        return 0;
    }
    Program::keepRequest(folder, argv[2], record, Request::kSize);
    const std::string outline = outlineOf(Request::read(record));
    UnmapViewOfFile(record);
    CloseHandle(mapping);
    if (outline.empty() || mode == "no file" || argc < 4)
        return 0;
    const std::wstring result = QvPlatform::fromUtf8(argv[3]) + L"\\" + section + L".tmp";
    std::string bytes = lengthWord(uint32_t(outline.size())) + outline;
    if (mode == "length 0")
        bytes = lengthWord(0);
    else if (mode == "short file")
        bytes = bytes.substr(0, 2);
    else if (mode == "length past the end")
        bytes = lengthWord(uint32_t(outline.size() + 100)) + outline;
    return Program::writeWholeFile(result, bytes) ? 0 : 1;
}
