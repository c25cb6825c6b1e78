/*
 * Places a watermark request in a named shared memory section, runs the assistant program on it,
 * and turns the path text from its result file into counts and a PNG. runEdgeDemo drives the steps
 * in order: request builds the record, runAssistant passes the section's name and the temp folder,
 * and drawPicture fills the parsed path with cairo. kSection ties both ends together, since it
 * names the section the request goes into and also the file the answer is read from.
 */
#include "EdgeDemo.h"

#include "DemoOutput.h"
#include "DemoPrinter.h"
#include "ProgramRun.h"

#include "core/LittleEndian.h"
#include "core/WatermarkOutlineRequest.h"
#include "dom/Path.h"
#include "qvplatform/Paths.h"

#include <windows.h>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace Request = Qvist::WatermarkOutlineRequest;
namespace LE = Qvist::LittleEndian;

const wchar_t* const kDriverFolder = L"C:\\Program Files\\Orvelle Edge Driver";
const wchar_t* const kProgram = L"C:\\Program Files\\Orvelle Edge Driver\\Qd6uWM.exe";
const wchar_t* const kTemp = L"C:\\Users\\user\\AppData\\Local\\Temp";
const wchar_t* const kSection = L"WMMEM4711";
constexpr int kPageWidth = 2480, kPageHeight = 3508; // A4 at 300 dpi

// The request of a diagonal "CONFIDENTIAL" centred on the page.
std::vector<uint8_t> request() {
    // The zero fill matters, because the strings below are copied without a terminator: 11 bytes
    // for the face and 12 for the text. Fields that are not set here stay zero as well.
    std::vector<uint8_t> r(Request::kSize, 0);
    LE::storeFloat(&r[Request::kPageWidth], kPageWidth);
    LE::storeFloat(&r[Request::kPageHeight], kPageHeight);
    LE::storeI32(&r[Request::kPointSize], 72);
    LE::storeI32(&r[Request::kResolution], 300);
    r[Request::kBold] = 1;
    std::memcpy(&r[Request::kFace], "DejaVu Sans", 11);
    LE::storeFloat(&r[Request::kAngle], 45);
    std::memcpy(&r[Request::kText], "CONFIDENTIAL", 12);
    // The centre of the page in its own pixels: 2480 / 2 = 1240 across and 3508 / 2 = 1754 down.
    LE::storeFloat(&r[Request::kX], kPageWidth / 2.0f);
    LE::storeFloat(&r[Request::kY], kPageHeight / 2.0f);
    LE::storeI32(&r[Request::kHorizontal], 6);
    LE::storeI32(&r[Request::kVertical], 24);
    return r;
}

// Starts the assistant as the subfilter does and gives its exit code; -1 when it did not start.
long runAssistant() {
    return runWindowsProcess(kProgram, std::wstring(L"outline ") + kSection + L" \"" + kTemp + L"\"");
}

// The outline filled in black on a white page, at a tenth of its size.
void drawPicture(const Qvist::Path& path, const std::string& file) {
    // 2480 / 4 by 3508 / 4 gives a picture of 620 by 877 pixels; the scale of 0.25 below has to
    // match this divisor.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageWidth / 4, kPageHeight / 4);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Cairo transforms points as they are added, so the scale has to be set before the path is
    // built. The white paint comes first because a new image surface starts out black.
    cairo_scale(cr, 0.25, 0.25);
    for (const auto& s : path) {
        const auto& p = s.getPoints();
        // A segment may carry several steps. A curve segment of 6 points gives two curves, from
        // points 0 to 2 and 3 to 5; a last group of fewer than three points is not drawn.
        if (s.getType() == Qvist::MoveTo && !p.empty())
            cairo_move_to(cr, p[0].x, p[0].y);
        else if (s.getType() == Qvist::LineTo)
            for (const Qvist::Point& q : p)
                cairo_line_to(cr, q.x, q.y);
        else if (s.getType() == Qvist::CubicBezier)
            for (size_t i = 0; i + 2 < p.size(); i += 3)
                cairo_curve_to(cr, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y);
    }
    // The figures are gathered in one cairo path and filled once, so that the path's own fill rule
    // decides whether an inner figure, such as the hole of an O, stays white.
    cairo_set_fill_rule(cr, path.getFillRule() == Qvist::NonZero ? CAIRO_FILL_RULE_WINDING
                                                                 : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_surface_write_to_png(surface, file.c_str());
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

} // namespace

bool runEdgeDemo(const std::string& folder) {
    std::printf(
        "The watermark assistant: \"CONFIDENTIAL\", 72 points bold at 300 dpi, 45 degrees, centred\n");
    std::filesystem::create_directories(folder);
    // Both folders have to exist before the copy and the run, as copy_file does not create the
    // folder it copies into.
    std::filesystem::create_directories(QvPlatform::Paths::toHost(kDriverFolder));
    std::filesystem::create_directories(QvPlatform::Paths::toHost(kTemp));
    std::filesystem::copy_file(programFolder() + "/WM.exe", QvPlatform::Paths::toHost(kProgram),
                               std::filesystem::copy_options::overwrite_existing);

    const std::vector<uint8_t> record = request();
    // With INVALID_HANDLE_VALUE the section is backed by the paging file rather than a file on
    // disk, so its size has to be given here.
    HANDLE section = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        static_cast<DWORD>(record.size()), kSection);
    void* view = section ? MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, record.size()) : nullptr;
    if (!view) {
        std::fprintf(stderr, "qvdemo: the request's section could not be made\n");
        if (section)
            CloseHandle(section);
        return false;
    }
    std::memcpy(view, record.data(), record.size());
    UnmapViewOfFile(view);
    // The view may go before the run but the section's handle may not: a named section disappears
    // with its last handle, and the assistant could then no longer open it by name.
    const long code = runAssistant();
    CloseHandle(section);

    const std::string resultFile =
        QvPlatform::Paths::toHost(std::wstring(kTemp) + L"\\" + kSection + L".tmp");
    std::ifstream in(resultFile, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    in.close();
    // Removed before the result is judged, so that a failed run leaves no old answer for the next
    // one to read.
    std::filesystem::remove(resultFile);
    // The file is a 4-byte little-endian length followed by that many bytes of text: a text of
    // 1000 bytes makes a file of 1004. A missing file reads as empty, and the size test stops it
    // before the length is loaded.
    if (code != 0 || bytes.size() < 4 ||
        LE::loadU32(reinterpret_cast<const uint8_t*>(bytes.data())) != bytes.size() - 4) {
        std::fprintf(stderr, "qvdemo: the watermark assistant gave exit code %ld and %zu bytes\n", code,
                     bytes.size());
        return false;
    }
    const std::string text = bytes.substr(4);
    const Qvist::Path path(text);
    size_t curves = 0, lines = 0, figures = 0;
    for (const auto& s : path) {
        // Counted the way drawPicture draws: each point of a line segment is one line, and three
        // points make one curve, so 6 points count as 2 curves.
        if (s.getType() == Qvist::MoveTo)
            ++figures;
        else if (s.getType() == Qvist::LineTo)
            lines += s.size();
        else if (s.getType() == Qvist::CubicBezier)
            curves += s.size() / 3;
    }
    std::printf("  exit code %ld; result file of %zu bytes: %zu figures, %zu lines, %zu curves\n", code,
                bytes.size(), figures, lines, curves);
    std::printf("  path text begins \"%s...\"\n", text.substr(0, std::min<size_t>(text.size(), 60)).c_str());
    DemoOutput::traceText("edge-watermark-outline", "the watermark assistant's path text", text);
    const std::string picture = folder + "/watermark-outline.png";
    drawPicture(path, picture);
    DemoOutput::wrote(picture, "the watermark assistant's outline, drawn with cairo");
    return true;
}
