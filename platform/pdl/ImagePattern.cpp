/*
 * Turns an image brush into a cairo pattern that can be set as a source. patternOf fetches the
 * brush's image, has it decoded and converted once per pair of image and mask grey, and then works
 * out the matrix that places it. The surfaces stay in images_ until clear() or destruction, while
 * each pattern holds its own reference to the surface it draws from.
 */
#include "ImagePattern.h"

#include "core/Exception.h"
#include "resources/Image.h"
#include "resources/RawImage.h"

#include <cstring>
#include <vector>

namespace QvPdl {

using namespace Qvist;

namespace {

// A BGRA raster as cairo's premultiplied ARGB32 surface; pixels of the mask's grey (when it is
// 0 to 255) are transparent.
cairo_surface_t* surfaceOf(RawImage& bgra, int maskGrey) {
    const int width = bgra.getWidth(), height = bgra.getHeight();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Cairo wants a flush before its pixels are touched directly and a mark_dirty afterwards, or
    // it may work from stale contents.
    cairo_surface_flush(surface);
    unsigned char* out = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    SmartPtr<BackingStore> rows = bgra.getImageData();
    std::vector<unsigned char> row(size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        // The row is zeroed before each read, so pixels that a short read does not deliver come
        // out transparent instead of repeating the row above.
        std::memset(row.data(), 0, row.size());
        rows->read(reinterpret_cast<char*>(row.data()), row.size());
        unsigned char* to = out + size_t(y) * size_t(stride);
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &row[size_t(x) * 4];
            unsigned a = p[3];
            if (maskGrey >= 0 && p[0] == maskGrey && p[1] == maskGrey && p[2] == maskGrey)
                a = 0;
            // ARGB32 is a native-endian word, which on a little-endian machine lies in memory as
            // B, G, R, A, so the channels keep their places. Each colour is multiplied by alpha:
            // 200 at alpha 128 becomes 200 * 128 / 255 = 100. A masked pixel has alpha 0 and
            // therefore ends as four zero bytes.
            to[4 * x + 0] = static_cast<unsigned char>(p[0] * a / 255);
            to[4 * x + 1] = static_cast<unsigned char>(p[1] * a / 255);
            to[4 * x + 2] = static_cast<unsigned char>(p[2] * a / 255);
            to[4 * x + 3] = static_cast<unsigned char>(a);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

cairo_extend_t extendOf(Dom::TileMode mode) {
    switch (mode) {
    case Dom::TileMode::Tile:
        return CAIRO_EXTEND_REPEAT;
    case Dom::TileMode::FlipX:
    case Dom::TileMode::FlipY:
    case Dom::TileMode::FlipXY:
        return CAIRO_EXTEND_REFLECT;
    default:
        return CAIRO_EXTEND_NONE;
    }
}

} // namespace

ImagePattern::~ImagePattern() {
    clear();
}

void ImagePattern::clear() {
    for (auto& [key, image] : images_)
        if (image.surface)
            cairo_surface_destroy(image.surface);
    images_.clear();
}

// The reference returned points into the map; later insertions leave it valid, clear() does not. A
// failed decode is stored too, with a null surface, so a broken image is tried once and not for
// every brush that uses it.
const ImagePattern::Decoded& ImagePattern::decoded(const SmartPtr<Resource>& resource, int maskGrey) {
    const auto key = std::make_pair(resource.get(), maskGrey);
    auto it = images_.find(key);
    if (it != images_.end())
        return it->second;
    Decoded d;
    d.resource = resource;
    try {
        auto* image = dynamic_cast<Image*>(resource.get());
        SmartPtr<Image> raster = image && image->good() ? image->getRawImage() : nullptr;
        auto* raw = dynamic_cast<RawImage*>(raster.get());
        SmartPtr<RawImage> bgra = raw ? raw->changeFormat(BGRA) : nullptr;
        if (bgra && bgra->good() && bgra->getWidth() > 0 && bgra->getHeight() > 0) {
            d.surface = surfaceOf(*bgra, maskGrey);
            // A scale that is missing or not positive counts as 1, since patternOf divides by it.
            d.scaleX = image->getScaleX() > 0 ? image->getScaleX() : 1;
            d.scaleY = image->getScaleY() > 0 ? image->getScaleY() : 1;
        }
    } catch (const Exception&) {
        d.surface = nullptr; // drawn as a frame
    }
    return images_.emplace(key, d).first->second;
}

cairo_pattern_t* ImagePattern::patternOf(Dom::ImageBrush& brush) {
    SmartPtr<Resource> resource;
    try {
        resource = brush.getImageResource();
    } catch (const Exception&) {
        return nullptr;
    }
    if (!resource)
        return nullptr;
    // The mask applies only when both attributes ask for it; -1 switches the comparison in
    // surfaceOf off.
    const int maskGrey = brush.containsAttr("ColorMask") && brush.getSourceTransparent() == 1
                             ? brush.getColorMask().red()
                             : -1;
    const Decoded& image = decoded(resource, maskGrey);
    if (!image.surface)
        return nullptr;
    const int width = cairo_image_surface_get_width(image.surface);
    const int height = cairo_image_surface_get_height(image.surface);
    // Without a viewbox the whole image is taken, in brush units: 200 pixels at a scale of 2 are
    // 100 units wide. Without a viewport the viewbox serves as both, which draws the image at its
    // natural size.
    Rect box = brush.containsAttr("Viewbox")
                   ? brush.getViewBox()
                   : Rect(0, 0, float(width / image.scaleX), float(height / image.scaleY));
    const Rect port = brush.containsAttr("Viewport") ? brush.getViewPort() : box;
    if (box.width <= 0 || box.height <= 0 || port.width <= 0 || port.height <= 0)
        return nullptr;
    // Image pixels to the brush's space: the viewbox (in 1/96 inch of the image) onto the viewport.
    cairo_matrix_t toBrush;
    // Cairo applies the step added last first: the viewbox's corner moves to the origin, then the
    // scale, then the move to the viewport. With viewbox x 10 and width 50, scale 2, viewport x 5
    // and width 200, pixel 20 lands on 5 and pixel 120 on 205.
    cairo_matrix_init_translate(&toBrush, port.x, port.y);
    cairo_matrix_scale(&toBrush, port.width / (box.width * image.scaleX),
                       port.height / (box.height * image.scaleY));
    cairo_matrix_translate(&toBrush, -box.x * image.scaleX, -box.y * image.scaleY);
    if (brush.containsAttr("Transform")) {
        const Matrix m = brush.getTransform();
        cairo_matrix_t transform, both;
        cairo_matrix_init(&transform, m[0], m[1], m[2], m[3], m[4], m[5]);
        cairo_matrix_multiply(&both, &toBrush, &transform);
        toBrush = both;
    }
    // A cairo pattern matrix leads from user space to the pattern, the opposite of what was built,
    // hence the inversion. A brush transform that flattens the image has no inverse and gives no
    // pattern.
    if (cairo_matrix_invert(&toBrush) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    // A tile repeats the viewbox's part of the image only.
    cairo_surface_t* source = image.surface;
    const bool tiled = brush.getTileMode() != Dom::TileMode::None;
    const double px = box.x * image.scaleX, py = box.y * image.scaleY;
    const double pw = box.width * image.scaleX, ph = box.height * image.scaleY;
    const bool part = px > 0 || py > 0 || px + pw < width || py + ph < height;
    if (tiled && part && px >= 0 && py >= 0 && px + pw <= width && py + ph <= height) {
        // The cut-out has its own origin at the viewbox's corner, so px and py are taken off after
        // the inverted matrix has produced image pixels.
        source = cairo_surface_create_for_rectangle(image.surface, px, py, pw, ph);
        cairo_matrix_t shift;
        cairo_matrix_init_translate(&shift, -px, -py);
        cairo_matrix_multiply(&toBrush, &toBrush, &shift);
    } else {
        // Both branches leave one reference to drop, so the destroy below suits the cut-out and
        // the cached surface alike; the pattern keeps its own.
        cairo_surface_reference(source);
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source);
    cairo_surface_destroy(source);
    cairo_pattern_set_matrix(pattern, &toBrush);
    cairo_pattern_set_extend(pattern, extendOf(brush.getTileMode()));
    // An image drawn larger than its pixels keeps them sharp (dot patterns, small tiles).
    if (port.width > pw || port.height > ph)
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    return pattern;
}

} // namespace QvPdl
