#include "resources/RawImage.h"

#include <algorithm>
#include <vector>

namespace Qvist {

namespace {

// One pixel read by its colour mode: colour, or a grey level for grey sources; alpha 0 when
// the mode has none.
struct Pixel {
    unsigned char r = 0, g = 0, b = 0, a = 0, level = 0;
    bool grey = false;
};

Pixel decode(ColourMode mode, const unsigned char* p) {
    Pixel px;
    switch (mode) {
    case RGB:
        px.r = p[0], px.g = p[1], px.b = p[2];
        break;
    case BGR:
        px.b = p[0], px.g = p[1], px.r = p[2];
        break;
    case RGBA:
        px.r = p[0], px.g = p[1], px.b = p[2], px.a = p[3];
        break;
    case BGRA:
        px.b = p[0], px.g = p[1], px.r = p[2], px.a = p[3];
        break;
    case ARGB:
        px.a = p[0], px.r = p[1], px.g = p[2], px.b = p[3];
        break;
    case ABGR:
        px.a = p[0], px.b = p[1], px.g = p[2], px.r = p[3];
        break;
    case Gray:
        px.level = p[0], px.grey = true;
        break;
    case GrayAlpha:
        px.level = p[0], px.a = p[1], px.grey = true;
        break;
    case CMYK:
    case CMYKAlpha:
        break; // no colour is derived from inks
    }
    return px;
}

unsigned char greyLevel(const Pixel& px) {
    if (px.grey)
        return px.level;
    return static_cast<unsigned char>(0.587 * px.g + 0.299 * px.r + 0.114 * px.b);
}

void encode(ColourMode mode, const Pixel& px, unsigned char* out) {
    const unsigned char r = px.grey ? px.level : px.r;
    const unsigned char g = px.grey ? px.level : px.g;
    const unsigned char b = px.grey ? px.level : px.b;
    switch (mode) {
    case RGB:
        out[0] = r, out[1] = g, out[2] = b;
        break;
    case BGR:
        out[0] = b, out[1] = g, out[2] = r;
        break;
    case RGBA:
        out[0] = r, out[1] = g, out[2] = b, out[3] = px.a;
        break;
    case BGRA:
        out[0] = b, out[1] = g, out[2] = r, out[3] = px.a;
        break;
    case ARGB:
        out[0] = px.a, out[1] = r, out[2] = g, out[3] = b;
        break;
    case ABGR:
        out[0] = px.a, out[1] = b, out[2] = g, out[3] = r;
        break;
    case Gray:
        out[0] = greyLevel(px);
        break;
    case GrayAlpha:
        out[0] = greyLevel(px), out[1] = px.a;
        break;
    case CMYK:
    case CMYKAlpha:
        break;
    }
}

// A pixel as the blue, green, red and alpha bytes of a 32-bit DIB: RGB is reordered, other
// three-component modes keep their byte order; RGBA and ARGB are reordered, BGRA is kept and
// every other four-component mode is read as ABGR; grey levels fill all three colours.
void toDib(ColourMode mode, int components, const unsigned char* p, unsigned char* out) {
    switch (components) {
    case 3:
        if (mode == RGB)
            out[0] = p[2], out[1] = p[1], out[2] = p[0];
        else
            out[0] = p[0], out[1] = p[1], out[2] = p[2];
        out[3] = 0;
        break;
    case 4:
        if (mode == RGBA)
            out[0] = p[2], out[1] = p[1], out[2] = p[0], out[3] = p[3];
        else if (mode == ARGB)
            out[0] = p[3], out[1] = p[2], out[2] = p[1], out[3] = p[0];
        else if (mode == BGRA)
            out[0] = p[0], out[1] = p[1], out[2] = p[2], out[3] = p[3];
        else
            out[0] = p[1], out[1] = p[2], out[2] = p[3], out[3] = p[0];
        break;
    case 2:
        out[0] = out[1] = out[2] = p[0], out[3] = p[1];
        break;
    case 1:
        out[0] = out[1] = out[2] = p[0], out[3] = 0;
        break;
    default:
        break;
    }
}

unsigned char over(unsigned char background, unsigned char colour, unsigned alpha) {
    return static_cast<unsigned char>((background * (255u - alpha) + colour * alpha) / 255u);
}

} // namespace

RawImage::RawImage(const std::string& name, int32_t width, int32_t height, ColourMode mode)
    : Image(name), data_(new BackingStore()) {
    setGeometry(width, height, mode);
}

RawImage::~RawImage() {
    if (bitmap_)
        DeleteObject(bitmap_);
}

SmartPtr<BackingStore> RawImage::getImageData() {
    data_->seekStart(0);
    return data_;
}

void RawImage::writeImageData(const unsigned char* data, size_t size) {
    data_->seekStart(0);
    data_->write(reinterpret_cast<const char*>(data), size);
    data_->seekStart(0);
}

SmartPtr<RawImage> RawImage::changeFormat(ColourMode mode) {
    if (mode == getColourMode())
        return this;
    if (mode == CMYK || mode == CMYKAlpha || componentsOf(mode) == 0)
        return nullptr;
    SmartPtr<RawImage> result(new RawImage(getId() + "formtChange", getWidth(), getHeight(), mode));
    const size_t inStride = getStride();
    const size_t outStride = result->getStride();
    const size_t inStep = static_cast<size_t>(getComponents());
    const size_t outStep = static_cast<size_t>(result->getComponents());
    std::vector<unsigned char> in(inStride), out(outStride * static_cast<size_t>(getHeight()));
    data_->seekStart(0);
    for (int32_t row = 0; row < getHeight(); ++row) {
        std::fill(in.begin(), in.end(), 0);
        data_->read(reinterpret_cast<char*>(in.data()), inStride);
        unsigned char* dest = out.data() + outStride * static_cast<size_t>(row);
        for (int32_t x = 0; x < getWidth(); ++x)
            encode(mode, decode(getColourMode(), in.data() + inStep * x), dest + outStep * x);
    }
    data_->seekStart(0);
    result->writeImageData(out.data(), out.size());
    return result;
}

SmartPtr<RawImage> RawImage::premultiplyAlpha(const Colour& background) {
    SmartPtr<RawImage> result(new RawImage(getId() + "premultiplyAlpha", getWidth(), getHeight(), RGB));
    const size_t inStride = getStride();
    const size_t inStep = static_cast<size_t>(getComponents());
    const bool alpha = hasAlpha();
    std::vector<unsigned char> in(inStride), out(result->getStride() * static_cast<size_t>(getHeight()));
    data_->seekStart(0);
    unsigned char* dest = out.data();
    for (int32_t row = 0; row < getHeight(); ++row) {
        std::fill(in.begin(), in.end(), 0);
        data_->read(reinterpret_cast<char*>(in.data()), inStride);
        for (int32_t x = 0; x < getWidth(); ++x, dest += 3) {
            const Pixel px = decode(getColourMode(), in.data() + inStep * x);
            const unsigned a = alpha ? px.a : 0;
            dest[0] = over(background.red(), px.grey ? px.level : px.r, a);
            dest[1] = over(background.green(), px.grey ? px.level : px.g, a);
            dest[2] = over(background.blue(), px.grey ? px.level : px.b, a);
        }
    }
    data_->seekStart(0);
    result->writeImageData(out.data(), out.size());
    return result;
}

HBITMAP RawImage::convertToHBITMAP(HWND window) {
    if (bitmap_)
        return bitmap_;
    HDC dc = GetDC(window);
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = getWidth();
    header.bV5Height = -getHeight();
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_RGB;
    header.bV5SizeImage = static_cast<DWORD>(getWidth()) * static_cast<DWORD>(getHeight()) * 4;
    header.bV5CSType = LCS_sRGB;
    void* bits = nullptr;
    bitmap_ =
        CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    GdiFlush();
    if (bitmap_ && bits) {
        const size_t inStride = getStride();
        const size_t outStride = static_cast<size_t>(getWidth()) * 4;
        const int components = getComponents();
        std::vector<unsigned char> in(inStride);
        auto* dest = static_cast<unsigned char*>(bits);
        data_->seekStart(0);
        for (int32_t row = 0; row < getHeight(); ++row, dest += outStride) {
            std::fill(in.begin(), in.end(), 0);
            std::fill(dest, dest + outStride, 0);
            data_->read(reinterpret_cast<char*>(in.data()), inStride);
            for (int32_t x = 0; x < getWidth(); ++x)
                toDib(getColourMode(), components, in.data() + static_cast<size_t>(components) * x,
                      dest + 4 * x);
        }
        data_->seekStart(0);
    }
    GdiFlush();
    ReleaseDC(window, dc);
    return bitmap_;
}

} // namespace Qvist
