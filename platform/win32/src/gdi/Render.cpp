// Pictures: the pixels of bitmaps and memory DCs, windows painted by their own procedures into
// one picture, and PNG files of pictures.
#include "gdi/GdiObjects.h"

#include <png.h>

#include <cstdio>

namespace QvWin32::Gdi {

namespace {

// A null bitmap gives an empty picture. The top byte of each pixel is masked off, so 0xFF102030 is
// stored as 0x102030, red in bits 16 to 23, which is the layout savePng takes apart.
QvPlatform::Gdi::Picture pictureOf(const std::shared_ptr<Bitmap>& bitmap) {
    QvPlatform::Gdi::Picture picture;
    if (!bitmap)
        return picture;
    picture.width = bitmap->width;
    picture.height = bitmap->height;
    picture.pixels.reserve(bitmap->pixels.size());
    // Rows run from the top and pixels from the left, so pixel (x, y) lands at index y * width +
    // x; savePng's row pointers count on that order.
    for (LONG y = 0; y < bitmap->height; ++y)
        for (LONG x = 0; x < bitmap->width; ++x)
            picture.pixels.push_back(bitmap->row(y)[x] & 0xFFFFFF);
    return picture;
}

// Paints a window (its frame, then its client area) and then its visible children, the bottom of
// the z-order first so the top one ends on top.
void paintTree(HWND hwnd) {
    // A hidden window ends the walk here, so its children are left out even if they are marked
    // visible themselves.
    if (!IsWindowVisible(hwnd))
        return;
    // A wParam of 1 asks for the whole frame instead of an update region.
    SendMessageW(hwnd, WM_NCPAINT, 1, 0);
    // UpdateWindow sends WM_PAINT only when something is invalid, so the whole client area is
    // invalidated first.
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    // GetWindow walks from the top of the z-order down, so the children are collected first and
    // then painted in reverse.
    std::vector<HWND> children;
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        children.push_back(c);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        paintTree(*it);
}

// libpng reports errors by longjmp: nothing with a destructor lives in this frame.
bool writePng(FILE* file, int width, int height, const png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in a libpng call below jumps back to this point, so it must be set before the first
    // of them. The file stays open for savePng to close.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

} // namespace QvWin32::Gdi

namespace QvPlatform::Gdi {

using namespace QvWin32::Gdi;

Picture pixelsOf(HBITMAP bitmap) {
    auto o = find(bitmap, "pixelsOf");
    return o && o->kind == Kind::Bitmap ? pictureOf(o->bitmap) : Picture{};
}

Picture pixelsOf(HDC hdc) {
    auto o = findDc(hdc, "pixelsOf");
    return o && o->dc->memory ? pictureOf(o->dc->target) : Picture{};
}

Picture renderWindow(HWND hwnd) {
    RECT r;
    if (!GetWindowRect(hwnd, &r) || r.right <= r.left || r.bottom <= r.top)
        return Picture{};
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->width = r.right - r.left;
    bitmap->height = r.bottom - r.top;
    bitmap->pixels.assign(static_cast<size_t>(bitmap->width) * bitmap->height,
                          pixelOf(sysColour(COLOR_BTNFACE)));
    Table& t = Table::get();
    {
        // The lock covers only the change of target. paintTree runs window procedures, and text
        // they draw goes through measure, which takes this same non-recursive lock.
        std::lock_guard<std::mutex> hold(t.lock);
        t.renderTarget = bitmap;
        t.renderOrigin = POINT{r.left, r.top};
    }
    paintTree(hwnd);
    {
        std::lock_guard<std::mutex> hold(t.lock);
        // The local pointer still owns the bitmap after the table lets go of it, so its pixels can
        // be read below.
        t.renderTarget = nullptr;
    }
    return pictureOf(bitmap);
}

bool savePng(const Picture& picture, const std::string& hostPath) {
    if (picture.width <= 0 || picture.height <= 0)
        return false;
    std::vector<png_byte> bytes;
    bytes.reserve(picture.pixels.size() * 3);
    for (uint32_t p : picture.pixels) {
        bytes.push_back(static_cast<png_byte>(p >> 16));
        bytes.push_back(static_cast<png_byte>(p >> 8));
        bytes.push_back(static_cast<png_byte>(p));
    }
    // The row pointers are taken once bytes is full, because a push_back that reallocated would
    // leave them dangling. With a width of 4, row 2 starts at byte 24.
    std::vector<png_bytep> rows;
    for (int y = 0; y < picture.height; ++y)
        rows.push_back(bytes.data() + static_cast<size_t>(y) * picture.width * 3);
    FILE* file = std::fopen(hostPath.c_str(), "wb");
    if (!file)
        return false;
    bool ok = writePng(file, picture.width, picture.height, rows.data());
    // fclose comes first in the condition so that the file is closed even after a failed write; a
    // failed final flush also makes the result false.
    return std::fclose(file) == 0 && ok;
}

} // namespace QvPlatform::Gdi
