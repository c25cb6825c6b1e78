/*
 * Works out where a framed window's caption bar lies and paints it: captionBar takes the rectangle
 * from the frame's own insets, and drawCaption fills a given bar and writes the title over it.
 */
#include "user/Caption.h"

#include "qvplatform/Gdi.h"

#include <algorithm>

namespace QvWin32::User {

namespace {

// The height of the caption's part of the frame (frameInsets adds it at the top).
constexpr LONG kCaptionHeight = 23;
constexpr LONG kTitleIndent = 6;

} // namespace

RECT captionBar(DWORD style, DWORD exStyle, SIZE size) {
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a plain
    // border has no caption.
    if ((style & WS_CAPTION) != WS_CAPTION)
        return RECT{0, 0, 0, 0};
    const RECT in = frameInsets(style, exStyle);
    // The caption is the lowest part of the top inset: an inset of 30 puts the bar from 7 to 30.
    const LONG top = in.top - kCaptionHeight;
    // In a window narrower than its frame, the bar gets zero width instead of a negative one.
    return RECT{in.left, top, std::max(in.left, size.cx - in.right), top + kCaptionHeight};
}

void drawCaption(HDC hdc, const RECT& bar, const std::wstring& title) {
    FillRect(hdc, &bar, GetSysColorBrush(COLOR_ACTIVECAPTION));
    if (title.empty())
        return;
    const LOGFONTW description = QvPlatform::Gdi::messageFont();
    HFONT font = CreateFontIndirectW(&description);
    HGDIOBJ old = font ? SelectObject(hdc, font) : nullptr;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_CAPTIONTEXT));
    RECT text{bar.left + kTitleIndent, bar.top, bar.right - kTitleIndent, bar.bottom};
    DrawTextW(hdc, title.c_str(), static_cast<int>(title.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The font must leave the DC before DeleteObject, which fails on a selected font.
    if (old)
        SelectObject(hdc, old);
    if (font)
        DeleteObject(font);
}

} // namespace QvWin32::User
