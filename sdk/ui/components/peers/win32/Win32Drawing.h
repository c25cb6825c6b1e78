// What the Win32 peers share to show texts and pictures: localised texts, the decoded form of a
// picture, its greyed form with the matching transparent colour, and colour-keyed copies.
#pragma once
#include "core/Colour.h"
#include "resources/RawImage.h"
#include "ui/components/base/Visible.h"

#include "windows.h"

#include <string>

namespace Qvist::XUL {

// True when a container above the widget stacks its children: a control there is drawn over
// what lies below it (the null brush).
bool isStacked(RawPtr<Visible> widget);
// The text with the widget's toolkit's localisation applied.
std::wstring localisedText(Visible& widget, const std::wstring& text);
// The text as the user reads it: localised, without access-key markers.
std::wstring displayedText(Visible& widget, const std::wstring& text);
// The decoded pixels of a picture; null for no picture or one that cannot be decoded.
SmartPtr<RawImage> rawImageOf(SmartPtr<Image> image);
// A mask colour as a COLORREF: red, green and blue, the top byte clear.
COLORREF maskColourRef(const Colour& mask);
// The grey level the peers give a colour: 0.299 red + 0.587 green + 0.114 blue, truncated.
unsigned char greyOf(const Colour& colour);

// A picture ready to be copied, and the colour that stays transparent.
struct ImageForDrawing {
    SmartPtr<RawImage> image;
    COLORREF transparent = 0;
    explicit operator bool() const { return static_cast<bool>(image); }
};
// The picture in colour with the mask colour transparent, or, when `greyed`, its grey form with
// the grey of the mask transparent; a picture without a grey form stays in colour.
ImageForDrawing imageForDrawing(SmartPtr<Image> image, const Colour& mask, bool greyed);
// Copies the picture at its own size to (x, y) on `hdc`, leaving the transparent colour out.
void blitTransparent(HDC hdc, HWND window, RawImage& image, int x, int y, COLORREF transparent);

} // namespace Qvist::XUL
