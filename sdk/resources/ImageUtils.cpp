#include "resources/ImageUtils.h"

#include "core/Exception.h"
#include "resources/RawImage.h"
#include "resources/StoreRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace Qvist::ImageUtils {

namespace {

size_t widthOf(const Image& image) {
    return static_cast<size_t>(std::max(image.getWidth(), 0));
}

size_t heightOf(const Image& image) {
    return static_cast<size_t>(std::max(image.getHeight(), 0));
}

// A new raster with the base's geometry holding the base's rows, with the first rows and
// columns of the overlay laid over them: N components of the base, N + 1 of the overlay with
// alpha last.
template <size_t N>
SmartPtr<RawImage> blendOver(SmartPtr<RawImage> base, SmartPtr<RawImage> overlay, const std::string& name) {
    SmartPtr<RawImage> result(new RawImage(name, SmartPtr<Image>(base)));
    result->writeHeader();
    const size_t width = std::min(widthOf(*base), widthOf(*overlay));
    const size_t rows = std::min(heightOf(*base), heightOf(*overlay));
    std::vector<uint8_t> row(base->getStride()), layer(overlay->getStride());
    SmartPtr<BackingStore> in = base->getImageData(), over = overlay->getImageData();
    SmartPtr<BackingStore> out = result->getImageData();
    for (size_t r = 0; r < heightOf(*base); ++r) {
        readRow(*in, row);
        if (r < rows) {
            readRow(*over, layer);
            uint8_t* b = row.data();
            const uint8_t* o = layer.data();
            for (size_t i = 0; i < width; ++i, b += N, o += N + 1) {
                const unsigned a = o[N];
                for (size_t c = 0; c < N; ++c)
                    b[c] = static_cast<uint8_t>((o[c] * a + b[c] * (255u - a)) / 255u);
            }
        }
        writeRow(*out, row);
    }
    return result;
}

std::string blendedName(const SmartPtr<RawImage>& overlay) {
    return overlay->getId() + "_blended";
}

// A length along one axis of the image, kept within it: the origin from 0 to the extent, the
// length from 0 to what lies behind the origin. A number that is no number counts as 0.
struct Span {
    float origin;
    float length;
};

Span within(float origin, float length, float extent) {
    origin = std::isnan(origin) ? 0.0f : std::clamp(origin, 0.0f, extent);
    length = std::isnan(length) ? 0.0f : std::clamp(length, 0.0f, extent - origin);
    return {origin, length};
}

// The image in 8-bit RGBA, direct colour.
SmartPtr<RawImage> eightBitRgba(SmartPtr<RawImage> raw) {
    SmartPtr<RawImage> direct = expandPalette(raw);
    if (direct->getColourMode() != RGBA)
        return direct->changeFormat(RGBA);
    if (direct->getBPC() == 8)
        return direct;
    // changeFormat keeps an image already in the mode as it is, whatever its depth.
    return direct->changeFormat(BGRA)->changeFormat(RGBA);
}

// Four-byte samples of a raster held whole in memory.
struct MemorySamples {
    const uint8_t* pixels;
    size_t width;
    void get(size_t x, size_t y, uint8_t* out) const { std::memcpy(out, pixels + (y * width + x) * 4, 4); }
};

// Four-byte samples read from the store one at a time.
struct StreamedSamples {
    BackingStore* store;
    size_t start;
    size_t width;
    void get(size_t x, size_t y, uint8_t* out) const {
        store->seekStart(start + (y * width + x) * 4);
        readRow(*store, out, 4);
    }
};

// A transparent sample counts as white.
void whiteWhereTransparent(uint8_t* sample) {
    if (sample[3] == 0)
        sample[0] = sample[1] = sample[2] = 255;
}

uint8_t byteOf(float value) {
    return static_cast<uint8_t>(std::min(value, 255.0f));
}

template <class Samples>
void resample(const Samples& samples, size_t sourceWidth, size_t sourceHeight, RawImage& result) {
    const size_t width = widthOf(result), height = heightOf(result);
    const float sx = static_cast<float>(sourceWidth - 1) / static_cast<float>(width);
    const float sy = static_cast<float>(sourceHeight - 1) / static_cast<float>(height);
    // Where each column samples: its two source columns (the last one repeated at the edge)
    // and the fraction between them.
    std::vector<size_t> left(width), right(width);
    std::vector<float> fraction(width);
    for (size_t j = 0; j < width; ++j) {
        const float xf = static_cast<float>(j) * sx;
        left[j] = std::min(static_cast<size_t>(xf), sourceWidth - 1);
        right[j] = std::min(left[j] + 1, sourceWidth - 1);
        fraction[j] = xf - static_cast<float>(static_cast<size_t>(xf));
    }
    std::vector<uint8_t> row(width * 4);
    SmartPtr<BackingStore> out = result.getImageData();
    for (size_t i = 0; i < height; ++i) {
        const float yf = static_cast<float>(i) * sy;
        const size_t y0 = std::min(static_cast<size_t>(yf), sourceHeight - 1);
        const size_t y1 = std::min(y0 + 1, sourceHeight - 1);
        const float fy = yf - static_cast<float>(static_cast<size_t>(yf));
        for (size_t j = 0; j < width; ++j) {
            uint8_t p00[4], p10[4], p01[4], p11[4];
            samples.get(left[j], y0, p00);
            samples.get(right[j], y0, p10);
            samples.get(left[j], y1, p01);
            samples.get(right[j], y1, p11);
            whiteWhereTransparent(p00);
            whiteWhereTransparent(p10);
            whiteWhereTransparent(p01);
            whiteWhereTransparent(p11);
            const float fx = fraction[j];
            uint8_t* target = &row[j * 4];
            for (int c = 0; c < 4; ++c)
                target[c] = byteOf(p00[c] * (1 - fx) * (1 - fy) + p10[c] * fx * (1 - fy) +
                                   p01[c] * fy * (1 - fx) + p11[c] * fx * fy);
        }
        writeRow(*out, row);
    }
}

} // namespace

SmartPtr<RawImage> alphaBlendMode0(SmartPtr<RawImage> base, SmartPtr<RawImage> overlay) {
    return blendOver<3>(base, overlay->changeFormat(RGBA), blendedName(overlay));
}

SmartPtr<RawImage> alphaBlendMode1(SmartPtr<RawImage> base, SmartPtr<RawImage> overlay) {
    return blendOver<3>(base->changeFormat(RGB), overlay->changeFormat(RGBA), blendedName(overlay));
}

SmartPtr<RawImage> alphaBlendMode6(SmartPtr<RawImage> base, SmartPtr<RawImage> overlay) {
    return blendOver<1>(base, overlay->changeFormat(GrayAlpha), blendedName(overlay));
}

SmartPtr<Image> alphaBlend(SmartPtr<Image> base, SmartPtr<Image> overlay) {
    if (!overlay || !overlay->hasAlpha())
        return overlay;
    if (!base || overlay->getComponents() != base->getComponents() + 1)
        return base;
    SmartPtr<RawImage> baseRaw = base->getRawImage(), overlayRaw = overlay->getRawImage();
    if (!baseRaw || !overlayRaw)
        return nullptr;
    baseRaw = expandPalette(baseRaw);
    overlayRaw = expandPalette(overlayRaw);
    if (baseRaw->getBPC() != 8 || overlayRaw->getBPC() != 8)
        throw Exception("Unsupported bits per component in Qvist::ImageUtils::alphaBlend");
    switch (baseRaw->getColourMode()) {
    case RGB:
        return alphaBlendMode0(baseRaw, overlayRaw);
    case BGR:
        return alphaBlendMode1(baseRaw, overlayRaw);
    case Gray:
        return alphaBlendMode6(baseRaw, overlayRaw);
    default:
        throw Exception("Unsupported colour mode in Qvist::ImageUtils::alphaBlend");
    }
}

SmartPtr<Image> crop(SmartPtr<Image> image, Rect rect) {
    if (!image)
        return image;
    const float imageWidth = static_cast<float>(image->getWidth());
    const float imageHeight = static_cast<float>(image->getHeight());
    const Span across = within(rect.x, rect.width, imageWidth),
               down = within(rect.y, rect.height, imageHeight);
    if (across.origin == 0 && down.origin == 0 && across.length == imageWidth && down.length == imageHeight)
        return image;
    SmartPtr<RawImage> raw = image->getRawImage();
    if (!raw)
        return nullptr;
    // The result has the layout of the rows it is cut from.
    SmartPtr<RawImage> result(new RawImage(image->getId() + "cropped", SmartPtr<Image>(raw)));
    result->setWidth(static_cast<int32_t>(across.length));
    result->setHeight(static_cast<int32_t>(down.length));
    result->writeHeader();
    result->copyPaletteData(raw);

    const size_t sourceStride = raw->getStride(), stride = result->getStride();
    const uint64_t bitOffset = static_cast<uint64_t>(across.origin) *
                               static_cast<uint64_t>(raw->getComponents()) *
                               static_cast<uint64_t>(std::max(raw->getBPC(), 0));
    const size_t first = static_cast<size_t>(bitOffset / 8);
    const unsigned shift = static_cast<unsigned>(bitOffset % 8);
    std::vector<uint8_t> in(sourceStride), out(stride);
    // A byte beyond the source row reads as zero.
    auto at = [&](size_t k) -> unsigned { return k < sourceStride ? in[k] : 0u; };
    SmartPtr<BackingStore> source = raw->getImageData();
    source->seekStart(raw->getHeaderOffset() + static_cast<size_t>(down.origin) * sourceStride);
    SmartPtr<BackingStore> target = result->getImageData();
    for (int32_t r = 0; r < result->getHeight(); ++r) {
        readRow(*source, in);
        for (size_t j = 0; j < stride; ++j)
            out[j] = static_cast<uint8_t>(
                shift == 0 ? at(first + j) : at(first + j) << shift | at(first + j + 1) >> (8 - shift));
        writeRow(*target, out);
    }
    return result;
}

SmartPtr<Image> scale(SmartPtr<Image> image, Rect rect) {
    constexpr float kLargest = static_cast<float>(std::numeric_limits<int32_t>::max() / 2);
    if (!(rect.width >= 1 && rect.height >= 1 && rect.width < kLargest && rect.height < kLargest))
        throw Exception("Empty or unbounded target size in Qvist::ImageUtils::scale");
    if (!image)
        return image;
    SmartPtr<RawImage> raw = image->getRawImage();
    if (!raw)
        return nullptr;
    SmartPtr<RawImage> source = eightBitRgba(raw);
    SmartPtr<RawImage> result(new RawImage(image->getId() + "scaled", SmartPtr<Image>(source)));
    result->setWidth(static_cast<int32_t>(rect.width));
    result->setHeight(static_cast<int32_t>(rect.height));
    result->setScaleX(1.0f);
    result->setScaleY(1.0f);
    result->writeHeader();
    const size_t width = widthOf(*source), height = heightOf(*source);
    if (width == 0 || height == 0)
        return result;
    const size_t start = source->getHeaderOffset(), needed = start + width * height * 4;
    // In memory when the raster can be had there whole; else a sample at a time from the store.
    bool resampled = false;
    try {
        size_t size = 0;
        const char* bytes = source->getData()->getBuffer(&size);
        if (size >= needed) {
            resample(MemorySamples{reinterpret_cast<const uint8_t*>(bytes) + start, width}, width, height,
                     *result);
            resampled = true;
        }
    } catch (const std::bad_alloc&) {
    }
    if (!resampled)
        resample(StreamedSamples{source->getData().get(), start, width}, width, height, *result);
    return result;
}

} // namespace Qvist::ImageUtils
