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

} // namespace

RawImage::RawImage(const std::string& name, int32_t width, int32_t height, ColourMode mode)
    : Image(name), data_(new BackingStore()) {
    setGeometry(width, height, mode);
}

RawImage::~RawImage() = default;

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

} // namespace Qvist
