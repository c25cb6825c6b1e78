// Text as outlines for the page subfilters and the PDL writers: the font families a text can be
// drawn with, and a text in a font turned into a path through a GDI path.
#pragma once
#include "core/Rect.h"
#include "core/SmartPtr.h"
#include "dom/Path.h"

#include <map>
#include <string>

namespace Qvist {

struct FontStyleInfo {
    enum FontStyle : int32_t { Regular = 0, Italic = 1, Bold = 2, BoldItalic = 3 };

    FontStyleInfo(std::string face, int size, FontStyle style)
        : faceName(std::move(face)), size(size), style(style) {}

    std::string faceName;
    int32_t size; // points
    FontStyle style;
};

struct DrawingInfo {
    DrawingInfo(int bitmapWidth, int bitmapHeight, int resolution, int angle, int offsetX, int offsetY)
        : bitmapWidth(bitmapWidth), bitmapHeight(bitmapHeight), resolution(resolution), angle(angle),
          offsetX(offsetX), offsetY(offsetY) {}

    int32_t bitmapWidth; // of the scratch bitmap, pixels
    int32_t bitmapHeight;
    int32_t resolution; // dots per inch for the point size
    int32_t angle;      // degrees, counter-clockwise
    int32_t offsetX;    // added to every outline point, pixels
    int32_t offsetY;
};

// Sets families[name] to an empty text for every TrueType or device font family, leaving the
// map's other keys; false, the map unchanged, when the families cannot be listed.
bool getFontFamilies(std::map<std::wstring, std::wstring>& families);

// The outline of the text drawn at (0, 0), y downwards, each point moved by the offsets; every
// figure is closed. `extent` gets the measured width and height (its x and y stay). A failing
// GDI step raises Qvist::Exception naming it, with nothing of GDI left behind.
SmartPtr<Path> convertToPath2(std::string text, FontStyleInfo style, DrawingInfo info, Rect& extent);

} // namespace Qvist
