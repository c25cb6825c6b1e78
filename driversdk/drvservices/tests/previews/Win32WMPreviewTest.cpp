#include "previews/Win32WMPreview.h"

#include "core/UnitArray.h"
#include "model/DriverBuilders.h"
#include "previews/ColouredImage.h"
#include "qvplatform/Gdi.h"
#include "sdk/tests/support/Win32Peers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Qvist;
using namespace Qvist::XUL;
namespace Gdi = QvPlatform::Gdi;

constexpr int kWidth = 148;
constexpr int kHeight = 210;

// A memory DC over a bitmap filled with one colour, standing in for the paint's DC.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = RGB(200, 200, 200)) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, width, height);
        old = SelectObject(dc, bitmap);
        RECT all{0, 0, width, height};
        HBRUSH brush = CreateSolidBrush(fill);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    ~Canvas() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Gdi::Picture picture() const { return Gdi::pixelsOf(dc); }

    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

// The box of the pixels a test predicate picks; all zero when none.
template <class Pick> RECT boxOf(const Gdi::Picture& p, Pick pick) {
    RECT box{p.width, p.height, 0, 0};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (pick(p.at(x, y)))
                box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                           std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
    return box.right == 0 ? RECT{0, 0, 0, 0} : box;
}

// Red text ink: clearly more red than green.
bool redInk(uint32_t pixel) {
    return ((pixel >> 16) & 0xFF) > ((pixel >> 8) & 0xFF) + 60;
}

struct DeviceBox {
    double left, top, right, bottom;
};

// Where a recorded text cell of `size` lands on the device.
DeviceBox cellOnDevice(const Gdi::TextOutCall& call, SIZE size) {
    const double xs[] = {double(call.x), double(call.x + size.cx), double(call.x + size.cx), double(call.x)};
    const double ys[] = {double(call.y), double(call.y), double(call.y + size.cy), double(call.y + size.cy)};
    DeviceBox b{1e9, 1e9, -1e9, -1e9};
    for (int i = 0; i < 4; ++i) {
        const XFORM& m = call.world;
        const double dx = xs[i] * m.eM11 + ys[i] * m.eM21 + m.eDx,
                     dy = xs[i] * m.eM12 + ys[i] * m.eM22 + m.eDy;
        b = DeviceBox{std::min(b.left, dx), std::min(b.top, dy), std::max(b.right, dx),
                      std::max(b.bottom, dy)};
    }
    return b;
}

// The TextOutW calls that drew onto the page (not into a path).
std::vector<Gdi::TextOutCall> drawnTexts() {
    std::vector<Gdi::TextOutCall> drawn;
    for (const Gdi::TextOutCall& call : Gdi::textOuts())
        if (!call.inPath)
            drawn.push_back(call);
    return drawn;
}

class Win32WMPreviews : public QvTesting::Win32PeerTest {
protected:
    void SetUp() override {
        Win32PeerTest::SetUp();
        factory->addBuilder("WMPreview", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&createWMPreviewPeer)));
        Gdi::useRealMetrics(true);
        Gdi::recordTextOuts(true);
        preview = new WMPreview(toolkit);
        placed(preview, Dimension(kWidth, kHeight), Position(0, 0));
        preview->setTextColour(Colour(255, 0, 0));
        preview->setImage(createColouredImage(std::string("#FFFFFF"), kWidth, kHeight, ""));
    }
    void TearDown() override {
        preview = nullptr;
        Gdi::reset();
        Win32PeerTest::TearDown();
    }
    Win32WMPreview& peer() { return peerOf<Win32WMPreview>(*preview); }

    // One paint of the item into `canvas`; the result.
    LRESULT paint(Canvas& canvas, int height = kHeight, UINT action = ODA_DRAWENTIRE, UINT id = 0) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_STATIC;
        dis.itemID = id;
        dis.itemAction = action;
        dis.hwndItem = hwndOf(*preview);
        dis.hDC = canvas.dc;
        dis.rcItem = RECT{0, 0, kWidth, height};
        Gdi::clearTextOuts();
        return peer().WmDrawItem(&dis);
    }
    // The extent of a text in the font the preview makes for `points`.
    SIZE extentOf(const std::wstring& text, int points, bool bold = false) {
        HFONT font = CreateFontW(Win32WMPreview::previewFontHeight(points), 0, 0, 0, bold ? FW_BOLD : 0, 0, 0,
                                 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
        Canvas c(1, 1);
        HGDIOBJ old = SelectObject(c.dc, font);
        SIZE size{};
        GetTextExtentPoint32W(c.dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(c.dc, old);
        DeleteObject(font);
        return size;
    }

    SmartPtr<WMPreview> preview;
};

TEST_F(Win32WMPreviews, TheFontIsThePreviewsScaleOfTheElementsFont) {
    preview->setMinFontSize(1);
    // Each case: points, bold, italic; the character height and weight asked for.
    struct Case {
        double points;
        bool bold, italic;
        LONG height, weight;
    } cases[] = {
        {8, false, false, -2, 0},   {10, true, false, -2, 700}, {12, false, true, -3, 0},
        {24, false, false, -6, 0},  {36, false, false, -9, 0},  {36.9, false, false, -9, 0},
        {48, true, true, -12, 700}, {72, false, false, -18, 0}, {100, false, false, -25, 0},
    };
    preview->setText(L"W");
    for (const Case& c : cases) {
        preview->setFontSize(c.points);
        preview->setStyleBold(c.bold);
        preview->setStyleItalic(c.italic);
        Canvas canvas(kWidth, kHeight);
        ASSERT_EQ(paint(canvas), 1);
        const LOGFONTW font = Gdi::createdFonts().back();
        EXPECT_EQ(font.lfHeight, c.height) << c.points;
        EXPECT_EQ(font.lfWeight, c.weight) << c.points;
        EXPECT_EQ(font.lfItalic, c.italic ? 1 : 0) << c.points;
        EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(font.lfOutPrecision, OUT_OUTLINE_PRECIS);
        EXPECT_EQ(font.lfClipPrecision, CLIP_DFA_DISABLE);
        EXPECT_EQ(font.lfQuality, CLEARTYPE_QUALITY);
        EXPECT_EQ(fromUnitArray(font.lfFaceName, LF_FACESIZE), L"Arial");
    }
    // A family name longer than the face field is cut to 31 units.
    preview->setFontFamily(std::wstring(40, L'F'));
    Canvas canvas(kWidth, kHeight);
    paint(canvas);
    EXPECT_EQ(fromUnitArray(Gdi::createdFonts().back().lfFaceName, LF_FACESIZE), std::wstring(31, L'F'));
}

TEST_F(Win32WMPreviews, TheTextColourIsSoftenedByTheOpacity) {
    // Each case: colour, opacity; the colour drawn.
    struct Case {
        Colour colour;
        double opacity;
        COLORREF drawn;
    } cases[] = {
        {Colour(255, 0, 0), 1.5, RGB(255, 0, 0)},     {Colour(255, 0, 0), -1, RGB(255, 255, 255)},
        {Colour(255, 0, 0), 0.5, RGB(255, 127, 127)}, {Colour(128, 128, 128), 0.5, RGB(191, 191, 191)},
        {Colour(10, 20, 30), 1.0, RGB(10, 20, 30)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Win32WMPreview::blendColorWithOpacity(c.colour, c.opacity), c.drawn) << c.opacity;
    // The blend is what the page shows: the stems of a large bold letter carry it exactly.
    preview->setFontSize(300);
    preview->setStyleBold(true);
    preview->setOpacity(0.5);
    preview->setText(L"H");
    Canvas canvas(kWidth, kHeight);
    paint(canvas);
    const Gdi::Picture p = canvas.picture();
    EXPECT_NE(std::find(p.pixels.begin(), p.pixels.end(), 0xFF7F7Fu), p.pixels.end());
    EXPECT_EQ(std::find(p.pixels.begin(), p.pixels.end(), 0xFF0000u), p.pixels.end());
}

TEST_F(Win32WMPreviews, EachPlaceTouchesItsEdgesAtAnyAngle) {
    // The anchor of each position and the direction the block extends from it (1: from the
    // low edge, 0: centred, -1: from the high edge).
    struct Place {
        const char* name;
        double ax;
        int sx;
        double ay;
        int sy;
    } places[] = {
        {"UL", 0, 1, 0, 1},
        {"UC", kWidth / 2, 0, 0, 1},
        {"UR", kWidth, -1, 0, 1},
        {"CL", 0, 1, kHeight / 2, 0},
        {"CC", kWidth / 2, 0, kHeight / 2, 0},
        {"CR", kWidth, -1, kHeight / 2, 0},
        {"LL", 0, 1, kHeight, -1},
        {"LC", kWidth / 2, 0, kHeight, -1},
        {"LR", kWidth, -1, kHeight, -1},
        {"HSP_UL", 21, 1, 21, 1},
        {"HSP_UC", kWidth / 2, 0, 21, 1},
        {"HSP_UR", kWidth - 21, -1, 21, 1},
    };
    preview->setText(L"WM");
    const SIZE cell = extentOf(L"WM", 72);
    for (int angle : {0, 30}) {
        preview->setTextAngle(angle);
        for (const Place& place : places) {
            preview->setTextPos(place.name);
            Canvas canvas(kWidth, 209); // not the repeating height
            ASSERT_EQ(paint(canvas, 209), 1) << place.name;
            const std::vector<Gdi::TextOutCall> drawn = drawnTexts();
            ASSERT_EQ(drawn.size(), 1u) << place.name;
            EXPECT_EQ(drawn[0].text, L"WM");
            const DeviceBox b = cellOnDevice(drawn[0], cell);
            const double x = place.sx > 0 ? b.left : place.sx < 0 ? b.right : (b.left + b.right) / 2;
            const double ay = place.ay == kHeight ? 209 : place.ay == kHeight / 2 ? 209 / 2 : place.ay;
            const double y = place.sy > 0 ? b.top : place.sy < 0 ? b.bottom : (b.top + b.bottom) / 2;
            EXPECT_NEAR(x, place.ax, 2.0) << place.name << " at " << angle;
            EXPECT_NEAR(y, ay, 2.0) << place.name << " at " << angle;
        }
    }
}

TEST_F(Win32WMPreviews, ALineOfDashesIsPlacedByItsInkNotItsCell) {
    preview->setTextPos("UR");
    preview->setText(L"-----");
    // The ink box of the dashes at (0, 0), measured as the paint measures it.
    RECT ink{};
    {
        Canvas c(1, 1);
        HFONT font = CreateFontW(Win32WMPreview::previewFontHeight(72), 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET,
                                 0, 0, 0, 0, L"Arial");
        HGDIOBJ old = SelectObject(c.dc, font);
        BeginPath(c.dc);
        TextOutW(c.dc, 0, 0, L"-----", 5);
        EndPath(c.dc);
        HRGN region = PathToRegion(c.dc);
        GetRgnBox(region, &ink);
        DeleteObject(region);
        SelectObject(c.dc, old);
        DeleteObject(font);
    }
    ASSERT_GT(extentOf(L"-----", 72).cy, 2 * (ink.bottom - ink.top)); // the cell is far taller than the ink
    Canvas canvas(kWidth, kHeight);
    ASSERT_EQ(paint(canvas), 1);
    const std::vector<Gdi::TextOutCall> calls = Gdi::textOuts();
    ASSERT_EQ(calls.size(), 3u); // the ink measured, the ink placed, the line drawn
    EXPECT_TRUE(calls[0].inPath && calls[1].inPath && !calls[2].inPath);
    EXPECT_EQ(calls[2].world.eDx, static_cast<float>(kWidth - (ink.right - ink.left + 5) / 2));
    EXPECT_EQ(calls[2].world.eDy, static_cast<float>((ink.bottom - ink.top + 5) / 2));
    // HSP places get neither measure nor correction.
    preview->setTextPos("HSP_UR");
    paint(canvas);
    EXPECT_EQ(Gdi::textOuts().size(), 1u);
}

TEST_F(Win32WMPreviews, RepetitionCoversThePageOnlyForTheCentreOfAFullHeightItem) {
    // Every text measures 100 x 20: the block of the worked example.
    Gdi::setMeasure([](const LOGFONTW&, const std::wstring&) { return SIZE{100, 20}; });
    preview->setText(L"CC");
    preview->setRepeating(true);
    Canvas canvas(kWidth, kHeight);
    ASSERT_EQ(paint(canvas), 1);
    std::map<int, std::set<int>> rows; // block centre y: centre x values
    for (const Gdi::TextOutCall& call : Gdi::textOuts())
        rows[call.y + 10].insert(call.x + 50);
    EXPECT_EQ(Gdi::textOuts().size(), 65u);
    ASSERT_EQ(rows.size(), 13u);
    for (const auto& [y, xs] : rows) {
        EXPECT_EQ(y % 25, 0);
        const int shift = (std::abs(y / 25) % 2) * 55;
        EXPECT_EQ(xs, (std::set<int>{-220 + shift, -110 + shift, shift, 110 + shift, 220 + shift})) << y;
    }
    // Another height, another place, or no repetition: one block.
    paint(canvas, 209);
    EXPECT_EQ(drawnTexts().size(), 1u);
    preview->setTextPos("UL");
    paint(canvas);
    EXPECT_EQ(drawnTexts().size(), 1u);
    preview->setTextPos("CC");
    preview->setRepeating(false);
    paint(canvas);
    ASSERT_EQ(Gdi::textOuts().size(), 1u);
    EXPECT_EQ(Gdi::textOuts()[0].world.eDx, kWidth / 2);
    EXPECT_EQ(Gdi::textOuts()[0].world.eDy, kHeight / 2);
}

TEST_F(Win32WMPreviews, RequestsAndTextsThatDrawLittleOrNothing) {
    // Each case: text, action, item id; the result, whether the border is drawn, the lines drawn.
    struct Case {
        const wchar_t* text;
        UINT action, id;
        LRESULT result;
        bool border;
        std::vector<std::wstring> lines;
    } cases[] = {
        {L"A", ODA_FOCUS, 0, 1, false, {}},
        {L"A", 0, 0, 0, false, {}},
        {L"A", ODA_DRAWENTIRE, static_cast<UINT>(-1), 0, false, {}},
        {L"A", ODA_SELECT, 0, 1, true, {L"A"}},
        {L"", ODA_DRAWENTIRE, 0, 0, true, {}},
        {L"\n\n", ODA_DRAWENTIRE, 0, 0, true, {}},
        {L"A\n\nB", ODA_DRAWENTIRE, 0, 1, true, {L"A", L" ", L"B"}},
        {L"\n\nA\n\n", ODA_DRAWENTIRE, 0, 1, true, {L"A"}},
        {L"\n\nABC\n\nDEF\n\n", ODA_DRAWENTIRE, 0, 1, true, {L"ABC", L" ", L"DEF"}},
        {L"A\r\nB", ODA_DRAWENTIRE, 0, 1, true, {L"A\r", L"B"}},
    };
    for (const Case& c : cases) {
        preview->setText(c.text);
        preview->setTextPos("HSP_UL"); // no ink measure: only the lines are drawn
        Canvas canvas(kWidth, kHeight);
        EXPECT_EQ(paint(canvas, kHeight, c.action, c.id), c.result) << c.action;
        EXPECT_EQ(canvas.picture().at(0, 0) == 0, c.border) << c.action;
        std::vector<std::wstring> lines;
        for (const Gdi::TextOutCall& call : Gdi::textOuts())
            lines.push_back(call.text);
        EXPECT_EQ(lines, c.lines);
        if (c.border) { // the page picture inside the border
            EXPECT_EQ(canvas.picture().at(kWidth - 2, kHeight - 2), 0xFFFFFFu);
        }
    }
}

TEST_F(Win32WMPreviews, WithoutAPictureNothingIsPainted) {
    preview->setText(L"A");
    preview->setImage(SmartPtr<Image>());
    Canvas canvas(kWidth, kHeight);
    EXPECT_EQ(paint(canvas), 0);
    EXPECT_EQ(canvas.picture().at(0, 0), 0xC8C8C8u);
    EXPECT_TRUE(Gdi::textOuts().empty());
    // The picture comes back with the next image, and enable makes it again from the element's.
    preview->setImage(createColouredImage(std::string("#00FF00"), 10, 10, ""));
    EXPECT_EQ(paint(canvas), 1);
    EXPECT_EQ(canvas.picture().at(5, 5), 0x00FF00u);
    peer().enable();
    EXPECT_EQ(paint(canvas), 1);
}

TEST_F(Win32WMPreviews, WithoutAParentWindowThereIsNoWindowAndNoPaint) {
    SmartPtr<Win32WMPreview> orphan(new Win32WMPreview(preview.get(), SmartPtr<Win32Peer>()));
    EXPECT_EQ(orphan->getHWND(), nullptr);
    orphan->setImage(createColouredImage(std::string("#FFFFFF"), 4, 4, ""));
    Canvas canvas(kWidth, kHeight);
    DRAWITEMSTRUCT dis{};
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hDC = canvas.dc;
    dis.rcItem = RECT{0, 0, kWidth, kHeight};
    EXPECT_EQ(orphan->WmDrawItem(&dis), 0);
    // The builder gives no Win32 peer for a parent that is no Win32 peer.
    EXPECT_FALSE(createWMPreviewPeer(preview.get(), SmartPtr<Peer>()));
}

TEST_F(Win32WMPreviews, PicturesOfTheWindowShowTurnAndPlace) {
    const HWND window = hwndOf(*preview);
    preview->setText(L"WATERMARK");
    preview->setTextAngle(90);
    RECT turned = boxOf(Gdi::renderWindow(window), redInk);
    EXPECT_GT(turned.bottom - turned.top, turned.right - turned.left);

    preview->setTextAngle(0);
    preview->setText(L"UR");
    preview->setTextPos("UR");
    RECT ur = boxOf(Gdi::renderWindow(window), redInk);
    EXPECT_LE(ur.top, 4); // the cell's top on the top edge, the ink just below it
    EXPECT_GE(ur.right, kWidth - 3);

    preview->setText(L"HSP");
    preview->setTextPos("HSP_UL");
    RECT hsp = boxOf(Gdi::renderWindow(window), redInk);
    EXPECT_GE(hsp.left, 21);
    EXPECT_LE(hsp.left, 24);
    EXPECT_GE(hsp.top, 21);
}

TEST_F(Win32WMPreviews, AThousandPaintsLeaveTheDcAndTheCensusAsTheyWere) {
    preview->setText(L"-----");
    preview->setTextPos("UR");
    preview->setTextAngle(30);
    Canvas canvas(kWidth, kHeight);
    const size_t before = QvPlatform::Windows::liveObjects().size();
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(paint(canvas), 1);
    EXPECT_EQ(QvPlatform::Windows::liveObjects().size(), before);
    EXPECT_EQ(GetGraphicsMode(canvas.dc), GM_COMPATIBLE);
    XFORM world;
    GetWorldTransform(canvas.dc, &world);
    EXPECT_EQ(world.eM11, 1.0f);
    EXPECT_EQ(world.eM12, 0.0f);
    EXPECT_EQ(world.eDx, 0.0f);
    EXPECT_EQ(SaveDC(canvas.dc), 1); // no level left behind
    RestoreDC(canvas.dc, 1);
    // Nothing clips the DC any more.
    RECT all{0, 0, kWidth, kHeight};
    FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.picture().at(0, 0), 0u);
}

} // namespace
