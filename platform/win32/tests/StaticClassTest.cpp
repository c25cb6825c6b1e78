// The "STATIC" class: clicks reported only with SS_NOTIFY, owner drawing through the parent,
// pictures, frames, and text on one line or wrapped.
#include "qvplatform/Gdi.h"
#include "platform/win32/tests/ControlClassTest.h"

#include "wingdi.h"

#include <vector>

using namespace QvPlatform::Windows;
namespace Gdi = QvPlatform::Gdi;

namespace {

// The fixture's inherited helpers create the parent window, simulate the mouse and collect what
// the parent receives: notification codes in codes and owner-draw requests in draws.
class StaticClass : public QvTesting::ControlClassTest {
protected:
    // CreateWindowExW takes a width and a height, so the edges in r are subtracted. For a child
    // window the HMENU argument carries the control id, 9 here, which the owner-draw test expects
    // back as CtlID.
    static HWND label(HWND parent, DWORD style, const wchar_t* text = L"", RECT r = {0, 0, 60, 20}) {
        return CreateWindowExW(0, L"STATIC", text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, parent, reinterpret_cast<HMENU>(9),
                               nullptr, nullptr);
    }
};

TEST_F(StaticClass, ClicksReachTheParentOnlyWithSsNotify) {
    HWND top = parent();
    for (DWORD style : {SS_LEFT, SS_NOTIFY}) {
        // Both passes share the list, so codes left from one style would fail the comparison for
        // the next.
        codes.clear();
        HWND s = label(top, style, L"text");
        click(s);
        doubleClick(s);
        pump();
        // With SS_NOTIFY the single click gives one STN_CLICKED, and the double click gives
        // another followed by STN_DBLCLK.
        EXPECT_EQ(codes, style == SS_NOTIFY ? (std::vector<WORD>{STN_CLICKED, STN_CLICKED, STN_DBLCLK})
                                            : std::vector<WORD>{})
            << style;
        DestroyWindow(s);
    }
    DestroyWindow(top);
}

TEST_F(StaticClass, AnOwnerDrawnStaticIsPaintedByItsParent) {
    HWND top = parent();
    HWND s = label(top, SS_OWNERDRAW);
    Gdi::renderWindow(s);
    EnableWindow(s, FALSE);
    Gdi::renderWindow(s);
    // One request per rendering. This must stop the test on a mismatch, because draws[0] and
    // draws[1] are indexed below.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].CtlType, static_cast<UINT>(ODT_STATIC));
    EXPECT_EQ(draws[0].CtlID, 9u);
    EXPECT_EQ(draws[0].hwndItem, s);
    EXPECT_EQ(draws[0].itemState, 0u);
    EXPECT_EQ(draws[1].itemState, static_cast<UINT>(ODS_DISABLED));
    DestroyWindow(top);
}

TEST_F(StaticClass, StmSetImageGivesThePreviousPictureAndABitmapStaticShowsIt) {
    HWND top = parent();
    HWND s = label(top, SS_BITMAP);
    HDC screen = GetDC(nullptr);
    HBITMAP black = CreateCompatibleBitmap(screen, 4, 4);
    ReleaseDC(nullptr, screen);
    // The result is the picture held before, and a new control has none.
    EXPECT_EQ(SendMessageW(s, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(black)), 0);
    Gdi::Picture picture = Gdi::renderWindow(s);
    // The bitmap covers 4 by 4 pixels from the top left corner, so (2, 2) lies inside it and (10,
    // 10) outside.
    EXPECT_EQ(picture.at(2, 2), 0u);
    EXPECT_NE(picture.at(10, 10), 0u);
    // Passing 0 hands the bitmap back, so the control no longer holds it when the test, its owner,
    // deletes it.
    EXPECT_EQ(SendMessageW(s, STM_SETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(black));
    DestroyWindow(top);
    DeleteObject(black);
}

TEST_F(StaticClass, ASunkenBlackFrameOutlinesTheControl) {
    HWND top = parent();
    HWND s = label(top, SS_BLACKFRAME | SS_SUNKEN, L"", {0, 0, 20, 10});
    Gdi::Picture picture = Gdi::renderWindow(s);
    const uint32_t frame = GetSysColor(COLOR_WINDOWFRAME) & 0xFFFFFF;
    // In a control of 20 by 10 these are points on the top edge and the left edge, then one in the
    // interior, which must stay unfilled.
    EXPECT_EQ(picture.at(10, 0), frame);
    EXPECT_EQ(picture.at(0, 5), frame);
    EXPECT_NE(picture.at(10, 5), frame);
    DestroyWindow(top);
}

// Eight pixels per character: "aa bb cc" is 64 wide in a control 40 wide.
TEST_F(StaticClass, SsEditControlWrapsTheTextWhereOtherStylesKeepOneLine) {
    // A fixed measure makes the wrapping independent of the installed fonts.
    Gdi::setMeasure([](const LOGFONTW&, const std::wstring& text) {
        return SIZE{static_cast<LONG>(8 * text.size()), 10};
    });
    HWND top = parent();
    const uint32_t face = GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
    // Counts the pixel rows holding at least one pixel that is not the face colour; the break
    // keeps a row from counting twice.
    auto inkRows = [&](const Gdi::Picture& p) {
        int rows = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.at(x, y) != face) {
                    ++rows;
                    break;
                }
        return rows;
    };
    // Text and size are the same for both controls, so only the style can change the number of
    // rows.
    HWND wrapped = label(top, SS_EDITCONTROL, L"aa bb cc", {0, 0, 40, 40});
    HWND single = label(top, SS_WORDELLIPSIS, L"aa bb cc", {0, 0, 40, 40});
    int wrappedRows = inkRows(Gdi::renderWindow(wrapped));
    int singleRows = inkRows(Gdi::renderWindow(single));
    // Without ink on the single line, the comparison below would pass for any wrapped text that
    // draws something.
    EXPECT_GT(singleRows, 0);
    // Two lines of ink ("aa bb" does not fit in 40 pixels, "aa" and "bb cc" do not both).
    EXPECT_GT(wrappedRows, singleRows);
    DestroyWindow(top);
}

} // namespace
