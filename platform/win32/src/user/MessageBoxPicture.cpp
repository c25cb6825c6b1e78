// A picture of a message box, drawn through the GDI stand-in into a memory bitmap: a caption bar
// with the title, the white message area with the icon's mark and the wrapped text, and the
// button row on the button face, the default button outlined in the caption's colour; the caption is the one every framed
// window's picture has.
#include "qvplatform/MessageBoxPicture.h"

#include "user/Caption.h"
#include "user/ControlPaint.h"
#include "user/DrawnPicture.h"

#include "wingdi.h"
#include "winuser.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using QvWin32::User::outline;

constexpr int kCaptionHeight = 26;
constexpr int kPad = 12;
constexpr int kIcon = 32;
constexpr int kTextWidth = 380; // the widest the message's lines get
constexpr int kMinWidth = 240;
constexpr int kButtonWidth = 75, kButtonHeight = 23, kButtonGap = 8;
constexpr COLORREF kButtonBorder = RGB(173, 173, 173);
constexpr COLORREF kFrame = RGB(80, 80, 80);
constexpr COLORREF kInformation = RGB(0, 103, 192);

// The labels of the style's button set, in order.
std::vector<const wchar_t*> buttonsOf(UINT style) {
    // The low four bits of the style pick the button set. A style of MB_YESNO | MB_ICONINFORMATION
    // is 0x44, so the mask leaves 4 and the box gets Yes and No. Values without a case, MB_OK
    // among them, get a lone OK, so the list is never empty.
    switch (style & 0xF) {
    case MB_OKCANCEL:
        return {L"OK", L"Cancel"};
    case MB_ABORTRETRYIGNORE:
        return {L"Abort", L"Retry", L"Ignore"};
    case MB_YESNOCANCEL:
        return {L"Yes", L"No", L"Cancel"};
    case MB_YESNO:
        return {L"Yes", L"No"};
    case MB_RETRYCANCEL:
        return {L"Retry", L"Cancel"};
    default:
        return {L"OK"};
    }
}

// The caller owns the returned font and has to delete it once it is no longer selected into a
// device context.
HFONT font(int weight) {
    LOGFONTW f = QvPlatform::Gdi::messageFont();
    f.lfWeight = weight;
    return CreateFontIndirectW(&f);
}

void fill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void frame(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    outline(dc, r, brush);
    DeleteObject(brush);
}

// The information mark: a blue disc with a white "i" (its dot and its stem).
void paintInformationMark(uint32_t* bits, int stride, int left, int top) {
    const uint32_t blue = QvPlatform::Gdi::pixelOf(kInformation), white = 0xFFFFFF;
    const int centre = kIcon / 2;
    for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x) {
            // Distances are doubled so that they run from pixel centres and stay whole numbers.
            // Columns 0 and 31 give dx -31 and 31, which keeps the disc symmetric on an even size.
            // The corner gives 961 + 961 = 1922, above 32 * 32 = 1024, and stays background.
            const int dx = 2 * (x - centre) + 1, dy = 2 * (y - centre) + 1;
            if (dx * dx + dy * dy > kIcon * kIcon)
                continue;
            const bool dot = x >= centre - 2 && x < centre + 2 && y >= 7 && y < 11;
            const bool stem = x >= centre - 2 && x < centre + 2 && y >= 13 && y < 25;
            // The stride counts pixels, not bytes, because bits points to 32-bit units; the
            // picture's width is passed for it.
            bits[(top + y) * stride + left + x] = dot || stem ? white : blue;
        }
}

void paintButton(HDC dc, const RECT& r, const wchar_t* label, bool isDefault) {
    fill(dc, r, GetSysColor(COLOR_BTNFACE));
    frame(dc, r, isDefault ? GetSysColor(COLOR_ACTIVECAPTION) : kButtonBorder);
    // A second outline one pixel further in thickens the default button's border.
    if (isDefault) {
        RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        frame(dc, inner, GetSysColor(COLOR_ACTIVECAPTION));
    }
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT text = r;
    DrawTextW(dc, label, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

} // namespace

namespace QvPlatform::Windows {

// Works in two passes with the same font: the text is measured first, because the bitmap's size
// depends on it, and drawn afterwards.
Gdi::Picture drawMessageBox(const MessageBoxCall& box) {
    const bool information = (box.style & 0xF0) == MB_ICONINFORMATION;
    const std::vector<const wchar_t*> buttons = buttonsOf(box.style);
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT normal = font(FW_NORMAL);
    HGDIOBJ oldFont = SelectObject(dc, normal);

    RECT measured{0, 0, kTextWidth, 0};
    // DT_CALCRECT draws nothing and writes the wrapped text's extent into measured. DT_NOPREFIX
    // has to match the drawing call below, or an ampersand would be measured differently from how
    // it is drawn.
    DrawTextW(dc, box.text.c_str(), static_cast<int>(box.text.size()), &measured,
              DT_LEFT | DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
    const int textLeft = kPad + (information ? kIcon + kPad : 0);
    // There is one gap fewer than there are buttons: three take 3 * 83 - 8 = 241 pixels.
    const int buttonsWidth =
        static_cast<int>(buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
    const int width = std::max({kMinWidth, textLeft + static_cast<int>(measured.right) + 2 * kPad,
                                buttonsWidth + 2 * kPad});
    // One short line beside the icon gives 32 + 24 = 56, so the button row starts at 82 and the
    // picture is 82 + 23 + 24 = 129 high.
    const int bodyHeight = std::max(information ? kIcon : 0, static_cast<int>(measured.bottom)) + 2 * kPad;
    const int rowTop = kCaptionHeight + bodyHeight;
    const int height = rowTop + kButtonHeight + 2 * kPad;

    const Gdi::Picture picture = QvWin32::User::drawnPicture(dc, width, height, [&](uint32_t* bits) {
        SetBkMode(dc, TRANSPARENT);
        fill(dc, RECT{0, kCaptionHeight, width, rowTop}, GetSysColor(COLOR_WINDOW));
        fill(dc, RECT{0, rowTop, width, height}, GetSysColor(COLOR_BTNFACE));
        QvWin32::User::drawCaption(dc, RECT{0, 0, width, kCaptionHeight}, box.caption);
        // Drawn after the fills and the caption, which would otherwise cover its edges.
        frame(dc, RECT{0, 0, width, height}, kFrame);
        if (information)
            paintInformationMark(bits, width, kPad, kCaptionHeight + kPad);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        // The same width as in the measuring pass, so the lines break at the same places.
        RECT text{textLeft, kCaptionHeight + kPad, textLeft + kTextWidth, rowTop - kPad};
        DrawTextW(dc, box.text.c_str(), static_cast<int>(box.text.size()), &text,
                  DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
        int left = width - kPad - buttonsWidth;
        for (size_t i = 0; i < buttons.size(); ++i, left += kButtonWidth + kButtonGap)
            paintButton(dc, RECT{left, rowTop + kPad, left + kButtonWidth, rowTop + kPad + kButtonHeight},
                        buttons[i], i == 0);
    });
    // The old font goes back first, since a font should not be deleted while it is selected into a
    // device context.
    SelectObject(dc, oldFont);
    DeleteObject(normal);
    DeleteDC(dc);
    return picture;
}

} // namespace QvPlatform::Windows
