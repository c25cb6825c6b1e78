// Laying one preview picture over another with a key colour that counts as transparent, row by
// row on one row buffer per picture.
#include "OneTouchPlugin.h"

#include "services/logger/Logger.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Qvist {
namespace {

void warn(const std::string& text) {
    if (SmartPtr<Services::Logger> log = Services::Logger::getInstance())
        log->print(Services::Logger::kWarning, text);
}

SmartPtr<RawImage> rawOf(SmartPtr<Image> image) {
    if (!image)
        return nullptr;
    SmartPtr<Image> raw = image->getRawImage();
    return SmartPtr<RawImage>(dynamic_cast<RawImage*>(raw.get()));
}

bool samePixelFormat(const Image& a, const Image& b) {
    return a.getColourMode() == b.getColourMode() && a.getBPP() == b.getBPP() &&
           a.isIndexed() == b.isIndexed();
}

// The overlay in the base's pixel format; null when the image classes cannot convert it.
SmartPtr<RawImage> inFormatOf(const RawImage& base, SmartPtr<RawImage> overlay) {
    if (samePixelFormat(base, *overlay))
        return overlay;
    if (base.isIndexed() || overlay->isIndexed() || base.getBPC() != 8 || overlay->getBPC() != 8)
        return nullptr;
    SmartPtr<RawImage> converted = overlay->changeFormat(base.getColourMode());
    return converted && samePixelFormat(base, *converted) ? converted : nullptr;
}

// `size` bytes of the key repeated from the start, the last repetition cut at the end.
std::vector<char> keyRow(size_t size, const char* key, size_t keySize) {
    std::vector<char> row(size, 0);
    if (keySize == 0)
        return row;
    for (size_t at = 0; at < size; at += keySize)
        std::memcpy(row.data() + at, key, std::min(keySize, size - at));
    return row;
}

// The base with the overlay's non-key pixels on top; without an overlay, a copy of the base.
SmartPtr<RawImage> layOver(RawImage& base, RawImage* overlay, const char* key, size_t keySize) {
    const int32_t width = overlay ? std::max(base.getWidth(), overlay->getWidth()) : base.getWidth();
    const int32_t height = overlay ? std::max(base.getHeight(), overlay->getHeight()) : base.getHeight();
    SmartPtr<RawImage> result(new RawImage(base.getId(), SmartPtr<Image>(&base)));
    result->setWidth(width);
    result->setHeight(height);
    if (base.isIndexed())
        result->copyPaletteData(SmartPtr<Image>(&base));
    result->writeHeader();
    SmartPtr<BackingStore> out = result->getImageData();
    SmartPtr<BackingStore> below = base.getImageData();
    SmartPtr<BackingStore> above = overlay ? overlay->getImageData() : nullptr;

    const size_t resultStride = result->getStride();
    const size_t baseStride = base.getStride();
    const size_t overlayStride = overlay ? overlay->getStride() : 0;
    const size_t pixel = static_cast<size_t>(base.getBPP()) / 8;
    const std::vector<char> blank = keyRow(resultStride, key, keySize);
    std::vector<char> row(resultStride);
    std::vector<char> overlayRow(overlayStride);
    const int32_t overlayHeight = overlay ? overlay->getHeight() : 0;
    for (int32_t y = 0; y < height; ++y) {
        std::memcpy(row.data(), blank.data(), resultStride);
        if (y < base.getHeight())
            below->read(row.data(), baseStride);
        if (y < overlayHeight) {
            above->read(overlayRow.data(), overlayStride);
            for (size_t x = 0; x + pixel <= overlayStride; x += pixel)
                if (std::memcmp(overlayRow.data() + x, key, keySize) != 0)
                    std::memcpy(row.data() + x, overlayRow.data() + x, pixel);
        }
        out->write(row.data(), resultStride);
    }
    return result;
}

} // namespace

SmartPtr<RawImage> composePicture(SmartPtr<Image> base, SmartPtr<Image> overlay, const char* key,
                                  size_t keySize) {
    SmartPtr<RawImage> below = rawOf(base);
    if (!below)
        return nullptr;
    SmartPtr<RawImage> above = rawOf(overlay);
    if (above) {
        const size_t pixel = below->getBPP() % 8 == 0 ? static_cast<size_t>(below->getBPP()) / 8 : 0;
        if (pixel == 0 || keySize == 0 || keySize > pixel) {
            warn("Preview picture \"" + above->getId() +
                 "\" not drawn: the key colour does not fit a pixel of \"" + below->getId() + "\"\n");
            above = nullptr;
        } else if (SmartPtr<RawImage> converted = inFormatOf(*below, above)) {
            above = converted;
        } else {
            warn("Preview picture \"" + above->getId() + "\" not drawn: its pixel format differs from \"" +
                 below->getId() + "\"'s\n");
            above = nullptr;
        }
    }
    return layOver(*below, above.get(), key, keySize);
}

} // namespace Qvist
