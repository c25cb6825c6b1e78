// Drawing into 32-bit pixels: fills, copies (plain and colour-keyed), edges, focus rectangles,
// and the bitmaps they draw into.
#include "gdi/GdiObjects.h"

namespace QvWin32::Gdi {

namespace {

// The pixel of a DC's coordinates, or null outside what it may touch (or read, for a source).
uint32_t* at(DcState& dc, LONG x, LONG y, bool clipped) {
    if (!dc.target)
        return nullptr;
    // Bounds are tested before the clip, so even an unclipped read cannot leave the bitmap.
    // Sources pass `clipped` as false, since a clip limits drawing, not reading.
    LONG tx = x + dc.origin.x, ty = y + dc.origin.y;
    if (!dc.target->contains(tx, ty))
        return nullptr;
    if (clipped && !dc.drawable(tx, ty))
        return nullptr;
    return dc.target->row(ty) + tx;
}

// Draws a filled box, not a slanted line: callers make one side a single pixel wide, and the end
// coordinates are excluded. Clipping comes from fill.
void line(DcState& dc, LONG x0, LONG y0, LONG x1, LONG y1, COLORREF colour) {
    fill(dc, RECT{x0, y0, x1, y1}, pixelOf(colour));
}

// One ring of an edge: `light` on the top and left, `dark` on the bottom and right.
void ring(DcState& dc, RECT& r, UINT flags, COLORREF light, COLORREF dark) {
    if (flags & BF_TOP)
        line(dc, r.left, r.top, r.right, r.top + 1, light);
    if (flags & BF_LEFT)
        line(dc, r.left, r.top, r.left + 1, r.bottom, light);
    // Bottom and right are drawn after top and left, so the two corners they share take the dark
    // colour.
    if (flags & BF_BOTTOM)
        line(dc, r.left, r.bottom - 1, r.right, r.bottom, dark);
    if (flags & BF_RIGHT)
        line(dc, r.right - 1, r.top, r.right, r.bottom, dark);
    // The rectangle shrinks on all four sides even when some were not drawn, so the next ring
    // always sits one pixel further in: (0, 0, 10, 10) becomes (1, 1, 9, 9).
    r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}

HBITMAP addBitmap(std::shared_ptr<Bitmap> bitmap, const char* call) {
    auto o = std::make_shared<Object>();
    o->kind = Kind::Bitmap;
    o->bitmap = std::move(bitmap);
    o->madeBy = call;
    return reinterpret_cast<HBITMAP>(create(o));
}

} // namespace

} // namespace QvWin32::Gdi

using namespace QvWin32::Gdi;

extern "C" {

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    auto dc = findDc(hdc, "FillRect");
    COLORREF colour;
    if (!dc || !rect)
        return 0;
    // `colour` is set only when brushColour gives true. A hollow brush paints nothing, yet the
    // call still counts as a success.
    if (brushColour(brush, colour))
        fill(*dc->dc, *rect, pixelOf(colour));
    return 1;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
    auto d = findDc(dest, "BitBlt");
    if (!d)
        return FALSE;
    // These two operations need no source, so they are handled before the source handle is looked
    // at; callers may pass null for it.
    if (rop == BLACKNESS || rop == WHITENESS) {
        fill(*d->dc, RECT{x, y, x + width, y + height}, rop == BLACKNESS ? 0 : 0xFFFFFF);
        return TRUE;
    }
    auto s = findDc(source, "BitBlt");
    if (!s || rop != SRCCOPY) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Copied through a buffer, so a DC may copy onto itself.
    std::vector<uint32_t> copy(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0));
    // Marks which source pixels exist. Where the source rectangle reaches outside its bitmap, the
    // destination keeps what it had instead of turning black.
    std::vector<bool> present(copy.size());
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            if (uint32_t* p = at(*s->dc, sx + i, sy + j, false)) {
                copy[static_cast<size_t>(j) * width + i] = *p;
                present[static_cast<size_t>(j) * width + i] = true;
            }
    // Writing starts only after the whole source has been read. Buffer index is row times width
    // plus column: with width 3, column 2 of row 1 is entry 5.
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            if (uint32_t* p = at(*d->dc, x + i, y + j, true);
                p && present[static_cast<size_t>(j) * width + i])
                *p = copy[static_cast<size_t>(j) * width + i];
    return TRUE;
}

BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                    UINT transparent) {
    auto d = findDc(dest, "TransparentBlt");
    auto s = findDc(source, "TransparentBlt");
    if (!d || !s || width <= 0 || height <= 0 || sw <= 0 || sh <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A COLORREF keeps red in its low byte while pixels keep blue there, so the key is converted
    // before it is compared.
    const uint32_t key = pixelOf(transparent);
    // Nearest source pixel for each destination pixel.
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            // Integer division picks the source pixel: stretching 2 columns to 4 reads columns 0,
            // 0, 1, 1. The checks above keep both divisors positive.
            uint32_t* from = at(*s->dc, sx + i * sw / width, sy + j * sh / height, false);
            uint32_t* to = at(*d->dc, x + i, y + j, true);
            // The top byte is ignored in the comparison and cleared in what is written, whereas
            // BitBlt copies all 32 bits.
            if (from && to && (*from & 0xFFFFFF) != key)
                *to = *from & 0xFFFFFF;
        }
    return TRUE;
}

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags) {
    auto dc = findDc(hdc, "DrawEdge");
    if (!dc || !rect)
        return FALSE;
    // Rings shrink this copy; the caller's rectangle changes only with BF_ADJUST. Two rings turn
    // (0, 0, 20, 20) into (2, 2, 18, 18).
    RECT r = *rect;
    // The outer ring has to come first because it moves `r` inwards for the inner one. If both
    // raised and sunken bits are given, raised wins.
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
        bool raised = edge & BDR_RAISEDOUTER;
        ring(*dc->dc, r, flags, sysColour(raised ? COLOR_3DLIGHT : COLOR_BTNSHADOW),
             sysColour(raised ? COLOR_3DDKSHADOW : COLOR_3DHILIGHT));
    }
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
        bool raised = edge & BDR_RAISEDINNER;
        ring(*dc->dc, r, flags, sysColour(raised ? COLOR_3DHILIGHT : COLOR_3DDKSHADOW),
             sysColour(raised ? COLOR_BTNSHADOW : COLOR_3DLIGHT));
    }
    if (flags & BF_ADJUST)
        *rect = r;
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
    auto dc = findDc(hdc, "DrawFocusRect");
    if (!dc || !rect)
        return FALSE;
    // Every other pixel of the outline inverted, so drawing it twice takes it away.
    auto invert = [&](LONG x, LONG y) {
        // The pattern follows the DC's coordinates, not the rectangle's corner, so the same
        // rectangle hits the same pixels each time.
        if (((x + y) & 1) == 0)
            if (uint32_t* p = at(*dc->dc, x, y, true))
                *p ^= 0xFFFFFF;
    };
    for (LONG x = rect->left; x < rect->right; ++x) {
        invert(x, rect->top);
        // In a rectangle one pixel high, top and bottom are the same row, and inverting it twice
        // would erase it. The columns below have the same guard for a width of one.
        if (rect->bottom - 1 > rect->top)
            invert(x, rect->bottom - 1);
    }
    // The corners were already inverted by the rows above, so the columns leave them out.
    for (LONG y = rect->top + 1; y < rect->bottom - 1; ++y) {
        invert(rect->left, y);
        if (rect->right - 1 > rect->left)
            invert(rect->right - 1, y);
    }
    return TRUE;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
    // Cleared before any check, so every failure leaves the caller with a null pointer.
    if (bits)
        *bits = nullptr;
    if (injectedFailure("CreateDIBSection"))
        return nullptr;
    // BITMAPINFOHEADER and BITMAPV5HEADER begin alike.
    const BITMAPINFOHEADER* h = info ? &info->bmiHeader : nullptr;
    if (!h || (h->biSize != sizeof(BITMAPINFOHEADER) && h->biSize != sizeof(BITMAPV5HEADER)) ||
        h->biBitCount != 32 || h->biWidth <= 0 || h->biHeight == 0 || usage != DIB_RGB_COLORS || section ||
        (h->biCompression != BI_RGB && h->biCompression != BI_BITFIELDS)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = h->biWidth;
    // The sign of the height gives the row order: -480 means 480 rows from the top down, 480 the
    // same number from the bottom up.
    bitmap->height = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    bitmap->bottomUp = h->biHeight > 0;
    bitmap->pixels.assign(static_cast<size_t>(bitmap->width) * bitmap->height, 0);
    // The caller writes into the same storage that drawing uses. The pointer holds only while the
    // bitmap lives and `pixels` is not resized.
    if (bits)
        *bits = bitmap->pixels.data();
    return addBitmap(bitmap, "CreateDIBSection");
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    if (injectedFailure("CreateCompatibleBitmap"))
        return nullptr;
    if (width <= 0 || height <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // `bottomUp` keeps its default of false, so the rows run from the top down, and the pixels
    // start black.
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->pixels.assign(static_cast<size_t>(width) * height, 0);
    return addBitmap(bitmap, "CreateCompatibleBitmap");
}

BOOL GdiFlush(void) {
    // Drawing here writes to the pixels at once, so no batch is waiting to be flushed.
    return TRUE;
}

HANDLE CopyImage(HANDLE image, UINT type, int, int, UINT) {
    auto o = type == IMAGE_BITMAP ? find(image, "CopyImage") : nullptr;
    if (!o || o->kind != Kind::Bitmap) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The copy has its own pixels with the size and row order of the original; the requested size
    // and flags are not used.
    return addBitmap(std::make_shared<Bitmap>(*o->bitmap), "CopyImage");
}

} // extern "C"
