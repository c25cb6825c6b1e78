#include "OutlineRequest.h"
#include "WatermarkOutline.h"

#include "testing/FreeTypeText.h"
#include "testing/StubLibraries.h"

#include "dom/Path.h"
#include "qvplatform/Gdi.h"
#include "qvplatform/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>

namespace {

using namespace WmTesting;
using Qvist::Wmassist::renderOutline;

// The box of a path's curves, each cubic sampled finely.
struct Box {
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    void add(double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

Box boxOf(const Qvist::Path& path) {
    Box box;
    Qvist::Point at;
    for (const Qvist::Segment& s : path) {
        const auto& p = s.getPoints();
        if (s.getType() == Qvist::CubicBezier) {
            for (size_t i = 0; i + 2 < p.size(); i += 3) {
                for (int k = 0; k <= 32; ++k) {
                    const double t = k / 32.0, u = 1 - t;
                    box.add(u * u * u * at.x + 3 * u * u * t * p[i].x + 3 * u * t * t * p[i + 1].x +
                                t * t * t * p[i + 2].x,
                            u * u * u * at.y + 3 * u * u * t * p[i].y + 3 * u * t * t * p[i + 1].y +
                                t * t * t * p[i + 2].y);
                }
                at = p[i + 2];
            }
        } else {
            for (const Qvist::Point& q : p) {
                box.add(q.x, q.y);
                at = q;
            }
        }
    }
    return box;
}

class WatermarkAssistant : public ::testing::Test {
protected:
    void SetUp() override {
        installAssistant();
        QvPlatform::Gdi::reset();
        QvPlatform::Gdi::recordTextOuts(true);
    }
    void TearDown() override { QvPlatform::Gdi::reset(); }

    // The request rendered in this process into "<temp>\WMMEM1.tmp"; the file's bytes.
    std::string renderHere(const OutlineRequest& request) {
        const std::vector<uint8_t> record = request.bytes();
        EXPECT_TRUE(renderOutline(record.data(), kTemp + L"\\WMMEM1"));
        return hostFile(kTemp + L"\\WMMEM1.tmp");
    }
};

// The program as the subfilter starts it: the outline of the text, centred on the origin, as
// large as FreeType's own outline of the same text at that size.
TEST_F(WatermarkAssistant, TheOutlineIsCentredOnTheOriginAndAsLargeAsFreeTypesOwn) {
    OutlineRequest request;
    request.angle = 45;
    const Section section(L"WMMEM123", request.bytes());
    EXPECT_EQ(runAssistant(kProgram, L"outline WMMEM123 " + kTemp), 0u);

    const std::string file = hostFile(kTemp + L"\\WMMEM123.tmp");
    ASSERT_GE(file.size(), 4u);
    const uint32_t length = Qvist::LittleEndian::loadU32(reinterpret_cast<const uint8_t*>(file.data()));
    ASSERT_EQ(length, file.size() - 4);
    const std::string text = file.substr(4);
    EXPECT_EQ(text.substr(0, 5), "F1 M ");
    EXPECT_EQ(text.back(), 'z');

    const Qvist::Path path(text);
    EXPECT_EQ(path.getFillRule(), Qvist::NonZero);
    size_t curves = 0;
    for (const Qvist::Segment& s : path)
        if (s.getType() == Qvist::CubicBezier) {
            EXPECT_EQ(s.size() % 3, 0u);
            curves += s.size() / 3;
        }
    EXPECT_GT(curves, 0u);

    const Box box = boxOf(path);
    EXPECT_NEAR((box.left + box.right) / 2, request.x, 1.0);
    EXPECT_NEAR((box.top + box.bottom) / 2, request.y, 1.0);
    const QvTesting::FreeTypeText reference("DejaVu Sans", 400); // 48 points at 600 dpi
    ASSERT_TRUE(reference.loaded());
    const QvTesting::FreeTypeText::Box expected = reference.box(U"DRAFT", 45);
    EXPECT_NEAR(box.right - box.left, expected.width(), 1.0);
    EXPECT_NEAR(box.bottom - box.top, expected.height(), 1.0);
}

// What the program does with its arguments and its section; no result file but on success.
TEST_F(WatermarkAssistant, ArgumentsSectionsAndFoldersDecideTheExitCode) {
    const Section section(L"WMMEM7", OutlineRequest().bytes());
    const std::wstring result = kTemp + L"\\WMMEM7.tmp";
    struct Case {
        const char* name;
        std::wstring arguments;
        DWORD code;
    };
    const Case cases[] = {
        {"two arguments", L"outline WMMEM7", 1},
        {"an unknown section", L"outline WMMEM8 " + kTemp, 1},
        {"a missing folder", L"outline WMMEM7 \"" + kTemp + L"\\missing\"", 1},
        {"a base path longer than its buffer",
         L"outline WMMEM7 \"" + kTemp + L"\\" + std::wstring(250, L'x') + L"\"", 1},
        {"another verb", L"Outline WMMEM7 " + kTemp, 0},
        {"another verb on an unknown section", L"draw WMMEM8 " + kTemp, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runAssistant(kProgram, c.arguments), c.code);
        EXPECT_FALSE(hostFileExists(result));
    }
    EXPECT_EQ(runAssistant(kProgram, L"outline WMMEM7 \"" + kTemp + L"\""), 0u);
    EXPECT_TRUE(hostFileExists(result));
}

// libcairo is loaded at the first drawing: with a broken one on the library path, the program
// still starts and reads its section, and its drawing ends it with a message naming what is
// missing, leaving no result.
TEST_F(WatermarkAssistant, ABrokenLibcairoEndsTheProgramAtItsDrawingWithAMessage) {
    using namespace QvTesting;
    const Section section(L"WMMEM9", OutlineRequest().bytes());
    const std::string program = QvPlatform::Paths::toHost(kProgram);
    const std::string temp = QvPlatform::toUtf8(kTemp);
    for (const StubKind& kind : {kBareStub, kUnloadableStub}) {
        SCOPED_TRACE(kind.folder);
        const std::string folder = stubFolder(kind, "libcairo.so.2");
        const StubRun idle = runOnLibraryPath({program, "Outline", "WMMEM9", temp}, folder);
        EXPECT_EQ(idle.status, 0) << idle.output;

        const StubRun ended = runOnLibraryPath({program, "outline", "WMMEM9", temp}, folder);
        EXPECT_EQ(ended.signal, SIGABRT) << ended.output;
        EXPECT_EQ(ended.output, stubEnding(kind, "libcairo.so.2", "cairo_clip"));
        EXPECT_FALSE(hostFileExists(kTemp + L"\\WMMEM9.tmp"));
    }
}

TEST_F(WatermarkAssistant, ATextOfSpacesGivesAnEmptyOutline) {
    OutlineRequest request;
    request.text = "     ";
    EXPECT_EQ(renderHere(request), std::string("\x04\x00\x00\x00"
                                               "F1 z",
                                               8));
}

// The font as the request asks for it: height from points and resolution, escapement and
// orientation as the angle in whole tenths, weight and italic from their flags.
TEST_F(WatermarkAssistant, TheFontFollowsTheRequest) {
    struct Case {
        float angle;
        bool bold, italic;
        LONG tenths, weight;
    };
    const Case cases[] = {
        {45.5f, false, false, 455, 400}, {-0.05f, true, true, 0, 700}, {-90, false, true, -900, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        QvPlatform::Gdi::reset();
        OutlineRequest request;
        request.angle = c.angle;
        request.bold = c.bold;
        request.italic = c.italic;
        renderHere(request);
        const auto fonts = QvPlatform::Gdi::createdFonts();
        ASSERT_EQ(fonts.size(), 1u);
        EXPECT_EQ(fonts[0].lfHeight, -400);
        EXPECT_EQ(fonts[0].lfEscapement, c.tenths);
        EXPECT_EQ(fonts[0].lfOrientation, c.tenths);
        EXPECT_EQ(fonts[0].lfWeight, c.weight);
        EXPECT_EQ(fonts[0].lfItalic, c.italic ? 1 : 0);
        EXPECT_EQ(fonts[0].lfCharSet, DEFAULT_CHARSET);
    }
}

// A face or text that does not convert into 256 units goes to the ANSI calls with its bytes.
TEST_F(WatermarkAssistant, WhatDoesNotConvertTakesTheAnsiCalls) {
    OutlineRequest request;
    request.face = "";
    request.text = std::string(300, 'W');
    EXPECT_NE(renderHere(request).size(), 8u);
    const auto fonts = QvPlatform::Gdi::createdFonts();
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(fonts[0].lfFaceName[0], 0);
    const auto outs = QvPlatform::Gdi::textOuts();
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_TRUE(outs[0].ansi);
    EXPECT_EQ(outs[0].text.size(), 300u);

    QvPlatform::Gdi::reset();
    QvPlatform::Gdi::recordTextOuts(true);
    request.face = "DejaVu Sans";
    request.text = "\xC3\xA9t\xC3\xA9"; // two units of UTF-8 and one of ASCII
    renderHere(request);
    ASSERT_EQ(QvPlatform::Gdi::textOuts().size(), 1u);
    EXPECT_FALSE(QvPlatform::Gdi::textOuts()[0].ansi);
    EXPECT_EQ(QvPlatform::Gdi::textOuts()[0].text, L"\u00e9t\u00e9");
    EXPECT_EQ(QvPlatform::Gdi::createdFonts().at(0).lfCharSet, DEFAULT_CHARSET);
}

// Fields without their NUL are read only within themselves: a record at the very end of its
// allocation, every byte of both texts and their padding set.
TEST_F(WatermarkAssistant, UnterminatedFieldsAreReadWithinTheRecord) {
    std::vector<uint8_t> record = OutlineRequest().bytes();
    std::fill(record.begin() + Request::kFace, record.begin() + Request::kAngle, 'A');
    std::fill(record.begin() + Request::kText, record.begin() + Request::kX, 'B');
    auto exact = std::make_unique<uint8_t[]>(Request::kSize);
    std::copy(record.begin(), record.end(), exact.get());
    EXPECT_TRUE(renderOutline(exact.get(), kTemp + L"\\WMMEM2"));
    const auto outs = QvPlatform::Gdi::textOuts();
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_EQ(outs[0].text, std::wstring(Request::kTextRead, L'B'));
    EXPECT_TRUE(outs[0].ansi);
    // 256 units of face still fit their buffer.
    EXPECT_EQ(QvPlatform::Gdi::createdFonts().at(0).lfCharSet, DEFAULT_CHARSET);
}

// The walk over GDI's points: one letter per run, closing points drawn as their kind, other
// types skipped, and a Bézier point without two followers ending the walk.
TEST(PathText, RunsOfPointsBecomeCommands) {
    const POINT points[] = {{0, 0}, {10, 0}, {10, 10}, {20, 20}, {1, 1},
                            {2, 2}, {3, 3},  {4, 4},   {5, 5},   {6, 6}};
    struct Case {
        const char* name;
        std::vector<BYTE> types;
        const char* text;
    };
    const Case cases[] = {
        {"a line run", {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE}, "F1 M 0,0 L 10,0 10,10 z"},
        {"a move between line runs",
         {PT_MOVETO, PT_LINETO, PT_MOVETO, PT_LINETO},
         "F1 M 0,0 L 10,0 M 10,10 L 20,20 z"},
        {"Béziers in threes, one run",
         {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO,
          PT_BEZIERTO | PT_CLOSEFIGURE},
         "F1 M 0,0 C 10,0 10,10 20,20 1,1 2,2 3,3 z"},
        {"a line after a Bézier",
         {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_LINETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO},
         "F1 M 0,0 C 10,0 10,10 20,20 L 1,1 C 2,2 3,3 4,4 z"},
        {"other types skipped", {PT_MOVETO, 0, PT_LINETO, 1, 7, PT_LINETO}, "F1 M 0,0 L 10,10 2,2 z"},
        {"a short Bézier ends the walk",
         {PT_MOVETO, PT_LINETO, PT_BEZIERTO, PT_BEZIERTO},
         "F1 M 0,0 L 10,0 z"},
        {"no points", {}, "F1 z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Qvist::Wmassist::pathText(points, c.types.data(), int(c.types.size()), 0, 0), c.text);
    }
}

TEST(PathText, CoordinatesAreWrittenAsPrintfG) {
    const POINT points[] = {{2, 0}, {0, 0}, {0, 0}};
    const BYTE types[] = {PT_MOVETO, PT_LINETO, PT_LINETO};
    EXPECT_EQ(Qvist::Wmassist::pathText(points, types, 1, 10, -3.5f), "F1 M 12,-3.5 z");
    EXPECT_EQ(Qvist::Wmassist::pathText(points, types, 1, 1234567, 0.25f), "F1 M 1.23457e+06,0.25 z");
}

// The origin moved by the box's edge or its middle (integer halving: 10 + 21 / 2 is 20); a value
// that names no edge of an axis keeps it.
TEST(Alignment, TheOriginMovesByTheNamedEdgeOrMiddle) {
    const RECT box{10, 100, 31, 141};
    struct Case {
        int32_t alignment;
        float x, y;
    };
    const Case cases[] = {{0, -10, -100}, {2, -31, 0}, {6, -20, 0}, {8, 0, -141},
                          {24, 0, -120},  {-1, 0, 0},  {3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        EXPECT_EQ(Qvist::Wmassist::alignedX(0, c.alignment, box), c.x);
        EXPECT_EQ(Qvist::Wmassist::alignedY(0, c.alignment, box), c.y);
    }
}

} // namespace
