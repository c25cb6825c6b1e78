// The "BUTTON" class: clicks by mouse and Space with the capture held while pressed, the check
// state of each kind, the notifications each kind sends, the dialog codes, styles and pictures,
// owner drawing through the parent and the plain look.
#include "qvplatform/Gdi.h"
#include "platform/win32/tests/ControlClassTest.h"

#include "wingdi.h"

#include <vector>

using namespace QvPlatform::Windows;

namespace {

class ButtonClass : public QvTesting::ControlClassTest {
protected:
    static HWND button(HWND parent, DWORD style, int id = 7) {
        return CreateWindowExW(0, L"BUTTON", L"Go", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, 10, 60,
                               24, parent, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr,
                               nullptr);
    }
};

TEST_F(ButtonClass, AClickReportsBnClickedAndOnlyAutomaticKindsChangeTheirOwnState) {
    struct Case {
        DWORD style;
        WPARAM afterOne, afterTwo;
    } cases[] = {
        {BS_PUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED},
        {BS_CHECKBOX, BST_UNCHECKED, BST_UNCHECKED},
        {BS_AUTOCHECKBOX, BST_CHECKED, BST_UNCHECKED},
        {BS_RADIOBUTTON, BST_UNCHECKED, BST_UNCHECKED},
        {BS_AUTORADIOBUTTON, BST_CHECKED, BST_CHECKED},
        {BS_PUSHLIKE | BS_CHECKBOX, BST_UNCHECKED, BST_UNCHECKED},
        {BS_AUTO3STATE, BST_CHECKED, BST_INDETERMINATE},
    };
    HWND top = parent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        codes.clear();
        HWND b = button(top, c.style);
        // The parent hears of the click after the state changed.
        std::vector<LRESULT> seen;
        onCommand = [&] { seen.push_back(SendMessageW(b, BM_GETCHECK, 0, 0)); };
        click(b);
        pump();
        EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.afterOne));
        click(b);
        pump();
        EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.afterTwo));
        EXPECT_EQ(codes, (std::vector<WORD>{BN_CLICKED, BN_CLICKED}));
        EXPECT_EQ(seen,
                  (std::vector<LRESULT>{static_cast<LRESULT>(c.afterOne), static_cast<LRESULT>(c.afterTwo)}));
        EXPECT_EQ(GetFocus(), b);
        DestroyWindow(b);
    }
    onCommand = nullptr;
    DestroyWindow(top);
}

TEST_F(ButtonClass, APressHoldsTheCaptureAndAReleaseOutsideIsNoClick) {
    HWND top = parent();
    HWND b = button(top, BS_PUSHBUTTON);
    SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(GetCapture(), b);
    EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    // Moving out lifts the face; releasing there is no click.
    SendMessageW(b, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 5));
    EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    SendMessageW(b, WM_LBUTTONUP, 0, MAKELPARAM(200, 5));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(codes.empty());
    // A release inside after a press is.
    SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(b, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(codes, std::vector<WORD>{BN_CLICKED});
    EXPECT_EQ(senders, std::vector<HWND>{b});
    DestroyWindow(top);
}

TEST_F(ButtonClass, SpaceOnTheFocusedButtonAndBmClickEachClickOnce) {
    HWND top = parent();
    HWND b = button(top, BS_AUTOCHECKBOX);
    SetFocus(b);
    pressKey(VK_SPACE);
    pump();
    EXPECT_EQ(codes, std::vector<WORD>{BN_CLICKED});
    EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageW(b, BM_CLICK, 0, 0);
    EXPECT_EQ(codes, (std::vector<WORD>{BN_CLICKED, BN_CLICKED}));
    EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(top);
}

TEST_F(ButtonClass, DoubleClicksAndFocusChangesAreReportedWhereTheKindAsksForThem) {
    struct Case {
        DWORD style;
        std::vector<WORD> codes;
    } cases[] = {
        // A push button takes a double click as a second press: the release clicks.
        {BS_PUSHBUTTON, {BN_CLICKED}},
        {BS_RADIOBUTTON, {BN_DOUBLECLICKED}},
        {BS_OWNERDRAW, {BN_DOUBLECLICKED}},
        {BS_PUSHBUTTON | BS_NOTIFY, {BN_DOUBLECLICKED, BN_SETFOCUS, BN_KILLFOCUS}},
    };
    HWND top = parent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        codes.clear();
        HWND b = button(top, c.style);
        SendMessageW(b, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageW(b, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        SetFocus(b);
        SetFocus(top);
        EXPECT_EQ(codes, c.codes);
        DestroyWindow(b);
    }
    DestroyWindow(top);
}

TEST_F(ButtonClass, TheDialogCodeNamesTheKind) {
    struct Case {
        DWORD style;
        LRESULT code;
    } cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_OWNERDRAW, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    HWND top = parent();
    for (const Case& c : cases) {
        HWND b = button(top, c.style);
        EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0), c.code) << c.style;
        DestroyWindow(b);
    }
    DestroyWindow(top);
}

TEST_F(ButtonClass, BmSetStyleChangesTheKindAndKeepsTheWindowStyle) {
    HWND top = parent();
    HWND b = button(top, BS_PUSHBUTTON);
    SendMessageW(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(GetWindowLongW(b, GWL_STYLE),
              static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON));
    EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    // A push button has no check state.
    SendMessageW(b, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    DestroyWindow(top);
}

TEST_F(ButtonClass, APictureReplacesTheTextAndBmSetImageGivesThePreviousOne) {
    HWND top = parent();
    HWND b = button(top, BS_PUSHBUTTON);
    HDC screen = GetDC(nullptr);
    HBITMAP first = CreateCompatibleBitmap(screen, 8, 8);
    HBITMAP second = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(SendMessageW(b, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(first)), 0);
    EXPECT_EQ(SendMessageW(b, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(second)),
              reinterpret_cast<LRESULT>(first));
    EXPECT_EQ(SendMessageW(b, BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(second));
    // The black picture sits in the middle of the 60 x 24 face.
    QvPlatform::Gdi::Picture picture = QvPlatform::Gdi::renderWindow(b);
    EXPECT_EQ(picture.at(30, 12), 0u);
    EXPECT_EQ(picture.at(10, 12), GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
    DestroyWindow(top);
    DeleteObject(first);
    DeleteObject(second);
}

TEST_F(ButtonClass, AnOwnerDrawnButtonIsPaintedByItsParentWithItsState) {
    HWND top = parent();
    HWND b = button(top, BS_OWNERDRAW, 12);
    QvPlatform::Gdi::renderWindow(b);
    SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    QvPlatform::Gdi::renderWindow(b);
    SendMessageW(b, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EnableWindow(b, FALSE);
    QvPlatform::Gdi::renderWindow(b);
    ASSERT_EQ(draws.size(), 3u);
    for (const DRAWITEMSTRUCT& d : draws) {
        EXPECT_EQ(d.CtlType, static_cast<UINT>(ODT_BUTTON));
        EXPECT_EQ(d.CtlID, 12u);
        EXPECT_EQ(d.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
        EXPECT_EQ(d.hwndItem, b);
        EXPECT_EQ(d.itemData, 0u);
        EXPECT_EQ(d.rcItem.right, 60);
        EXPECT_EQ(d.rcItem.bottom, 24);
    }
    EXPECT_EQ(draws[0].itemState, 0u);
    EXPECT_EQ(draws[1].itemState, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
    EXPECT_EQ(draws[2].itemState, static_cast<UINT>(ODS_DISABLED));
    DestroyWindow(top);
}

// The 13-pixel box is centred on the left edge of the 60 x 24 button, its top at y 5. A checked
// box holds a tick (its low point at the box's (5, 9), its top right end at (9, 3)) and leaves
// the corners of the mark's square clear; a checked radio button a filled square; an
// indeterminate box a grey square.
TEST_F(ButtonClass, EachCheckStateIsDrawnWithItsOwnMark) {
    const uint32_t ink = GetSysColor(COLOR_WINDOWTEXT) & 0xFFFFFF;
    const uint32_t grey = GetSysColor(COLOR_GRAYTEXT) & 0xFFFFFF;
    const uint32_t paper = GetSysColor(COLOR_WINDOW) & 0xFFFFFF;
    struct Case {
        const char* name;
        DWORD style;
        WPARAM check;
        uint32_t low, topRight, corner;
    } cases[] = {
        {"unchecked box", BS_AUTOCHECKBOX, BST_UNCHECKED, paper, paper, paper},
        {"checked box", BS_AUTOCHECKBOX, BST_CHECKED, ink, ink, paper},
        {"indeterminate box", BS_AUTO3STATE, BST_INDETERMINATE, grey, grey, grey},
        {"unchecked radio button", BS_AUTORADIOBUTTON, BST_UNCHECKED, paper, paper, paper},
        {"checked radio button", BS_AUTORADIOBUTTON, BST_CHECKED, ink, ink, ink},
    };
    HWND top = parent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND b = button(top, c.style);
        SendMessageW(b, BM_SETCHECK, c.check, 0);
        const QvPlatform::Gdi::Picture p = QvPlatform::Gdi::renderWindow(b);
        EXPECT_EQ(p.at(5, 5 + 9), c.low);
        EXPECT_EQ(p.at(9, 5 + 3), c.topRight);
        EXPECT_EQ(p.at(3, 5 + 3), c.corner);
        EXPECT_EQ(p.at(9, 5 + 9), c.corner);
        DestroyWindow(b);
    }
    DestroyWindow(top);
}

} // namespace
