// A picture that no window shows, drawn into a memory DC: a 32-bit top-down bitmap of its own is
// selected into the DC while `draw` paints (through the DC or straight into the 0x00RRGGBB
// pixels, `width` a row), then the pixels are taken and the bitmap goes.
#pragma once
#include "qvplatform/Gdi.h"

#include "wingdi.h"

#include <cstdint>

namespace QvWin32::User {

// An empty picture when the bitmap cannot be made.
template <class Draw>
QvPlatform::Gdi::Picture drawnPicture(HDC dc, int width, int height, Draw draw) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* memory = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    QvPlatform::Gdi::Picture picture;
    if (bitmap && memory) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        draw(static_cast<uint32_t*>(memory));
        picture = QvPlatform::Gdi::pixelsOf(dc);
        SelectObject(dc, old);
    }
    if (bitmap)
        DeleteObject(bitmap);
    return picture;
}

} // namespace QvWin32::User
