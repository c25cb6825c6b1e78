#include "resources/ImageUtils.h"

#include "core/Exception.h"
#include "resources/RawImage.h"
#include "resources/StoreRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <emmintrin.h>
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

// The loops below are also built for the vector units of newer processors, chosen when the
// library loads.
#if defined(__x86_64__)
#define QV_VECTOR_CLONES __attribute__((target_clones("default", "arch=x86-64-v2")))
#else
#define QV_VECTOR_CLONES
#endif

// The overlay's pixels laid over the base's in place: N components of the base, N + 1 of the
// overlay with alpha last; (overlay × a + base × (255 − a)) / 255, truncated, which for every
// sum of two such products is (x + 1 + x / 256) / 256.
template <size_t N>
inline void blendPixels(uint8_t* __restrict base, const uint8_t* __restrict overlay, size_t width) {
    for (size_t i = 0; i < width; ++i) {
        const uint16_t a = overlay[i * (N + 1) + N], rest = static_cast<uint16_t>(255 - a);
        for (size_t c = 0; c < N; ++c) {
            const uint16_t x = static_cast<uint16_t>(overlay[i * (N + 1) + c] * a + base[i * N + c] * rest);
            base[i * N + c] = static_cast<uint8_t>((uint32_t{x} + 1 + (x >> 8)) >> 8);
        }
    }
}

QV_VECTOR_CLONES void blendColourRow(uint8_t* base, const uint8_t* overlay, size_t width) {
    blendPixels<3>(base, overlay, width);
}

QV_VECTOR_CLONES void blendGreyRow(uint8_t* base, const uint8_t* overlay, size_t width) {
    blendPixels<1>(base, overlay, width);
}

// A new raster with the base's geometry holding the base's rows, with the first rows and
// columns of the overlay laid over them: N components of the base, N + 1 of the overlay.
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
            if constexpr (N == 3)
                blendColourRow(row.data(), layer.data(), width);
            else
                blendGreyRow(row.data(), layer.data(), width);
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

// The rows of four-byte samples of a raster held whole in memory.
struct MemoryRows {
    const uint8_t* pixels;
    size_t width;
    const uint8_t* row(size_t y, int) { return pixels + y * width * 4; }
};

// The rows read from the store as they are needed, the last two kept.
struct StreamedRows {
    BackingStore* store;
    size_t start;
    size_t width;
    std::vector<uint8_t> kept[2] = {std::vector<uint8_t>(width * 4), std::vector<uint8_t>(width * 4)};
    size_t keptRow[2] = {SIZE_MAX, SIZE_MAX};
    // `slot` 0 for the upper row of a pair, 1 for the lower.
    const uint8_t* row(size_t y, int slot) {
        if (keptRow[slot] != y) {
            store->seekStart(start + y * width * 4);
            readRow(*store, kept[slot]);
            keptRow[slot] = y;
        }
        return kept[slot].data();
    }
};

// A transparent sample counts as white: its colour bytes become 255.
uint32_t whiteWhereClear(uint32_t sample) {
    return sample >> 24 == 0 ? sample | 0x00FFFFFF : sample;
}

// The four bytes of a sample (red first: the word's low byte) as four floats in one vector
// register.
__m128 floatsOf(uint32_t sample) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(whiteWhereClear(sample)));
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
}

// Two neighbouring samples at once: the first in `first`, the second in `second`.
void floatsOfPair(const uint8_t* at, __m128& first, __m128& second) {
    uint32_t words[2];
    std::memcpy(words, at, 8);
    const uint64_t pair = uint64_t{whiteWhereClear(words[1])} << 32 | whiteWhereClear(words[0]);
    const __m128i zero = _mm_setzero_si128();
    const __m128i shorts = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(pair)), zero);
    first = _mm_cvtepi32_ps(_mm_unpacklo_epi16(shorts, zero));
    second = _mm_cvtepi32_ps(_mm_unpackhi_epi16(shorts, zero));
}

// A fraction and its complement, in every lane.
struct Weights {
    __m128 f;
    __m128 notF;
    explicit Weights(float fraction) : f(_mm_set1_ps(fraction)), notF(_mm_set1_ps(1 - fraction)) {}
};

// The weighted sum of the four samples, in the order and with the roundings of each byte
// computed alone: P00·(1 − fx)·(1 − fy) + P10·fx·(1 − fy) + P01·fy·(1 − fx) + P11·fx·fy,
// at most 255, truncated.
uint32_t interpolated(__m128 p00, __m128 p10, __m128 p01, __m128 p11, const Weights& x, const Weights& y) {
    __m128 sum = _mm_mul_ps(_mm_mul_ps(p00, x.notF), y.notF);
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_mul_ps(p10, x.f), y.notF));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_mul_ps(p01, y.f), x.notF));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_mul_ps(p11, x.f), y.f));
    const __m128i ints = _mm_cvttps_epi32(_mm_min_ps(sum, _mm_set1_ps(255.0f)));
    const __m128i words = _mm_packs_epi32(ints, ints);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
}

uint32_t sampleAt(const uint8_t* row, size_t offset) {
    uint32_t word;
    std::memcpy(&word, row + offset, 4);
    return word;
}

// One row of the result from the two source rows it lies between.
QV_VECTOR_CLONES void interpolateRow(const uint8_t* upper, const uint8_t* lower, const size_t* left,
                                     const size_t* right, const Weights* across, const Weights& down,
                                     size_t width, uint8_t* out) {
    for (size_t j = 0; j < width; ++j) {
        __m128 p00, p10, p01, p11;
        if (right[j] == left[j] + 4) {
            floatsOfPair(upper + left[j], p00, p10);
            floatsOfPair(lower + left[j], p01, p11);
        } else {
            p00 = floatsOf(sampleAt(upper, left[j])), p10 = floatsOf(sampleAt(upper, right[j]));
            p01 = floatsOf(sampleAt(lower, left[j])), p11 = floatsOf(sampleAt(lower, right[j]));
        }
        const uint32_t bytes = interpolated(p00, p10, p01, p11, across[j], down);
        std::memcpy(out + j * 4, &bytes, 4);
    }
}

template <class Rows> void resample(Rows& rows, size_t sourceWidth, size_t sourceHeight, RawImage& result) {
    const size_t width = widthOf(result), height = heightOf(result);
    const float sx = static_cast<float>(sourceWidth - 1) / static_cast<float>(width);
    const float sy = static_cast<float>(sourceHeight - 1) / static_cast<float>(height);
    // Where each column samples: the byte offsets of its two source columns (the last one
    // repeated at the edge) and the fraction between them.
    std::vector<size_t> left(width), right(width);
    std::vector<Weights> across;
    across.reserve(width);
    for (size_t j = 0; j < width; ++j) {
        const float xf = static_cast<float>(j) * sx;
        const size_t x0 = std::min(static_cast<size_t>(xf), sourceWidth - 1);
        left[j] = x0 * 4;
        right[j] = std::min(x0 + 1, sourceWidth - 1) * 4;
        across.emplace_back(xf - static_cast<float>(static_cast<size_t>(xf)));
    }
    std::vector<uint8_t> row(width * 4);
    SmartPtr<BackingStore> out = result.getImageData();
    for (size_t i = 0; i < height; ++i) {
        const float yf = static_cast<float>(i) * sy;
        const size_t y0 = std::min(static_cast<size_t>(yf), sourceHeight - 1);
        const Weights down(yf - static_cast<float>(static_cast<size_t>(yf)));
        const uint8_t* upper = rows.row(y0, 0);
        const uint8_t* lower = rows.row(std::min(y0 + 1, sourceHeight - 1), 1);
        interpolateRow(upper, lower, left.data(), right.data(), across.data(), down, width, row.data());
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
    // In memory when the raster can be had there whole; else its rows as they are needed.
    bool resampled = false;
    try {
        size_t size = 0;
        const char* bytes = source->getData()->getBuffer(&size);
        if (size >= needed) {
            MemoryRows rows{reinterpret_cast<const uint8_t*>(bytes) + start, width};
            resample(rows, width, height, *result);
            resampled = true;
        }
    } catch (const std::bad_alloc&) {
    }
    if (!resampled) {
        StreamedRows rows{source->getData().get(), start, width};
        resample(rows, width, height, *result);
    }
    return result;
}

} // namespace Qvist::ImageUtils
