// The caption bar of a window's frame, as the window's non-client painting and any other picture
// of a framed window (a message box's) draw it.
#pragma once
#include "user/WindowManager.h"

#include "wingdi.h"

#include <string>

namespace QvWin32::User {

// Where the caption bar of a window with `style` lies in its window rectangle of `size`: inside
// the frame, as high as the caption's part of the frame; empty without WS_CAPTION.
RECT captionBar(DWORD style, DWORD exStyle, SIZE size);
// Fills `bar` in the active caption colour and writes `title` on it in the caption text colour
// and the system's message font, from 6 pixels in, centred in height and cut with an ellipsis.
void drawCaption(HDC hdc, const RECT& bar, const std::wstring& title);

} // namespace QvWin32::User
