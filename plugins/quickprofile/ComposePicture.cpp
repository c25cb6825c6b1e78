// Laying one preview picture over another with a key colour that counts as transparent, row by
// row on one row buffer per picture.
#include "OneTouchPlugin.h"

#include "services/logger/Logger.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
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

// Copies the pixels of `above` whose first key bytes differ from the key into `row`. The key
// length is a constant where it can be, so the compare is a few instructions, not a call.
template <size_t KeySize>
void layRow(char* row, const char* above, size_t stride, size_t pixel, const char* key, size_t keySize) {
    for (size_t x = 0; x + pixel <= stride; x += pixel)
        if (std::memcmp(above + x, key, KeySize ? KeySize : keySize) != 0)
            std::memcpy(row + x, above + x, pixel);
}

// An overlay ready to be laid: in the base's pixel format, with its row buffer.
struct Layer {
    SmartPtr<RawImage> raster;
    SmartPtr<BackingStore> rows;
    std::vector<char> row;
};

// The overlay as a layer over `base`; none (with a Warning) when the key does not fit a pixel or
// the formats cannot be matched.
std::optional<Layer> layerOver(const RawImage& base, SmartPtr<Image> overlay, size_t keySize) {
    SmartPtr<RawImage> above = rawOf(overlay);
    if (!above)
        return std::nullopt;
    const size_t pixel = base.getBPP() % 8 == 0 ? static_cast<size_t>(base.getBPP()) / 8 : 0;
    if (pixel == 0 || keySize == 0 || keySize > pixel) {
        warn("Preview picture \"" + above->getId() +
             "\" not drawn: the key colour does not fit a pixel of \"" + base.getId() + "\"\n");
        return std::nullopt;
    }
    SmartPtr<RawImage> converted = inFormatOf(base, above);
    if (!converted) {
        warn("Preview picture \"" + above->getId() + "\" not drawn: its pixel format differs from \"" +
             base.getId() + "\"'s\n");
        return std::nullopt;
    }
    return Layer{converted, converted->getImageData(), std::vector<char>(converted->getStride())};
}

} // namespace

SmartPtr<RawImage> composePictures(SmartPtr<Image> base, const std::vector<SmartPtr<Image>>& overlays,
                                   const char* key, size_t keySize) {
    SmartPtr<RawImage> below = rawOf(base);
    if (!below)
        return nullptr;
    std::vector<Layer> layers;
    int32_t width = below->getWidth();
    int32_t height = below->getHeight();
    for (const SmartPtr<Image>& overlay : overlays)
        if (std::optional<Layer> layer = layerOver(*below, overlay, keySize)) {
            width = std::max(width, layer->raster->getWidth());
            height = std::max(height, layer->raster->getHeight());
            layers.push_back(std::move(*layer));
        }

    SmartPtr<RawImage> result(new RawImage(below->getId(), SmartPtr<Image>(below)));
    result->setWidth(width);
    result->setHeight(height);
    if (below->isIndexed())
        result->copyPaletteData(SmartPtr<Image>(below));
    result->writeHeader();
    SmartPtr<BackingStore> out = result->getImageData();
    SmartPtr<BackingStore> baseRows = below->getImageData();
    const size_t resultStride = result->getStride();
    const size_t baseStride = below->getStride();
    const size_t pixel = static_cast<size_t>(below->getBPP()) / 8;
    const std::vector<char> blank = keyRow(resultStride, key, keySize);
    std::vector<char> row(resultStride);
    for (int32_t y = 0; y < height; ++y) {
        std::memcpy(row.data(), blank.data(), resultStride);
        if (y < below->getHeight())
            baseRows->read(row.data(), baseStride);
        for (Layer& layer : layers) {
            if (y >= layer.raster->getHeight())
                continue;
            const size_t stride = layer.row.size();
            layer.rows->read(layer.row.data(), stride);
            if (keySize == 3 && pixel == 3)
                layRow<3>(row.data(), layer.row.data(), stride, 3, key, keySize);
            else
                layRow<0>(row.data(), layer.row.data(), stride, pixel, key, keySize);
        }
        out->write(row.data(), resultStride);
    }
    return result;
}

SmartPtr<RawImage> composePicture(SmartPtr<Image> base, SmartPtr<Image> overlay, const char* key,
                                  size_t keySize) {
    return composePictures(base, {overlay}, key, keySize);
}

} // namespace Qvist
