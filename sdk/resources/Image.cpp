/*
 * Holds the geometry, palette description and data store that picture formats share, and does the
 * size arithmetic around them. Derived classes fill the fields through the protected setters, and
 * the row stride is computed from them on request. The pixel limit is separate from any picture:
 * it is one process-wide value.
 */
#include "resources/Image.h"

#include "dom/Attribute.h"
#include "dom/Node.h"

#include <atomic>

namespace Qvist {

namespace {

std::atomic<uint64_t>& pixelLimit() {
    // Created on first use, so it is ready even for code that runs during static initialisation.
    // Relaxed access is enough because the number guards no other data.
    static std::atomic<uint64_t> limit{Image::kDefaultPixelLimit};
    return limit;
}

} // namespace

Image::Image(const std::string& type, const std::string& ext, const std::string& id)
    : Resource(type, ext, id), data_(new BackingStore(0, nullptr)) {}

Image::Image(const std::string& type, const std::string& ext, const std::string& id, SmartPtr<Image> source)
    : Image(type, ext, id) {
    if (!source)
        return;
    width_ = source->width_;
    height_ = source->height_;
    components_ = source->components_;
    bitsPerComponent_ = source->bitsPerComponent_;
    indexed_ = source->indexed_;
    colourMode_ = source->colourMode_;
    scaleX_ = source->scaleX_;
    scaleY_ = source->scaleY_;
    if (indexed_)
        setPaletteFields(source->paletteDataSize_, source->paletteComps_, source->indexedImageFormat_);
}

Image::~Image() = default;

uint64_t Image::strideOf(int64_t width, int64_t components, int64_t bitsPerComponent) {
    if (width <= 0 || components <= 0 || bitsPerComponent <= 0)
        return 0;
    const uint64_t w = static_cast<uint64_t>(width), c = static_cast<uint64_t>(components);
    switch (bitsPerComponent) {
    case 1:
        // Packed widths are rounded up before dividing: 10 pixels of one component give 17 / 8 = 2
        // bytes.
        return (w + 7) * c / 8;
    case 2:
        return (w + 3) * c / 4;
    case 4:
        return (w + 1) * c / 2;
    default:
        return c * w * static_cast<uint64_t>(bitsPerComponent) / 8;
    }
}

size_t Image::getStride() const {
    return static_cast<size_t>(strideOf(width_, components_, bitsPerComponent_));
}

SmartPtr<Dom::INode> Image::getXMLRepr() {
    SmartPtr<Dom::INode> node(new Dom::Node("Image"));
    node->setAttr("id", Dom::Attribute(getId()));
    node->setAttr("ext", Dom::Attribute(getExt()));
    node->setAttr("type", Dom::Attribute(getType()));
    return node;
}

uint64_t Image::getPixelLimit() {
    return pixelLimit().load(std::memory_order_relaxed);
}

void Image::setPixelLimit(uint64_t pixels) {
    pixelLimit().store(pixels, std::memory_order_relaxed);
}

bool Image::withinPixelLimit(int64_t width, int64_t height, uint64_t limit) {
    if (width <= 0 || height <= 0)
        return false;
    const uint64_t w = static_cast<uint64_t>(width), h = static_cast<uint64_t>(height);
    // Dividing avoids a product that could overflow. With a limit of 10 and a height of 3 the
    // quotient is 3: width 3 passes (9 pixels) and width 4 fails (12).
    return w <= limit / h;
}

void Image::setPaletteFields(size_t size, int comps, int format) {
    paletteDataSize_ = size;
    paletteComps_ = comps;
    indexedImageFormat_ = format;
}

// The indexed flag, palette fields and scales keep their values; clearGeometry resets those too.
void Image::setGeometry(int32_t width, int32_t height, ColourMode mode) {
    width_ = width;
    height_ = height;
    colourMode_ = mode;
    components_ = componentsOf(mode);
    bitsPerComponent_ = 8;
}

// These values mirror the member initialisers, so a new field needs its reset here as well.
void Image::clearGeometry() {
    width_ = height_ = 0;
    components_ = bitsPerComponent_ = 0;
    indexed_ = false;
    colourMode_ = RGB;
    scaleX_ = scaleY_ = 1.0f;
    setPaletteFields(0, 0, 0);
}

void Image::setData(SmartPtr<BackingStore> data) {
    // The store is never left null, because store() dereferences it unchecked.
    data_ = data ? data : SmartPtr<BackingStore>(new BackingStore(0, nullptr));
}

std::string Image::renamed(const std::string& id, const std::string& extension) {
    // Without a dot rfind gives npos, and substr then takes the whole id.
    return id.substr(0, id.rfind('.')) + extension;
}

} // namespace Qvist
