#include "resources/Image.h"

namespace Qvist {

int componentsOf(ColourMode mode) {
    switch (mode) {
    case RGB:
    case BGR:
        return 3;
    case RGBA:
    case BGRA:
    case ARGB:
    case ABGR:
    case CMYK:
        return 4;
    case Gray:
        return 1;
    case GrayAlpha:
        return 2;
    case CMYKAlpha:
        return 5;
    }
    return 0;
}

bool hasAlpha(ColourMode mode) {
    switch (mode) {
    case RGBA:
    case BGRA:
    case ARGB:
    case ABGR:
    case GrayAlpha:
    case CMYKAlpha:
        return true;
    default:
        return false;
    }
}

Image::Image(const std::string& id) : id_(id) {}

Image::~Image() = default;

size_t Image::getStride() const {
    return static_cast<size_t>(components_) * static_cast<size_t>(width_) *
           static_cast<size_t>(bitsPerComponent_) / 8;
}

bool Image::withinDecodeLimit(uint32_t width, uint32_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           uint64_t(width) * height <= kMaxPixels;
}

void Image::setGeometry(int32_t width, int32_t height, ColourMode mode) {
    width_ = width;
    height_ = height;
    colourMode_ = mode;
    components_ = componentsOf(mode);
    bitsPerComponent_ = 8;
}

} // namespace Qvist
