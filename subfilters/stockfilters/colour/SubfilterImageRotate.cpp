/*
 * Works out, for each image brush of a page, how its image is turned on the page and builds an
 * upright copy of the visible part. applyFilter collects the ancestors' transforms and fills one
 * record per brush: loadImageBrush reads the brush, classifyRotation names the turn,
 * computeRotatedViewbox derives the new viewbox and rotateImage moves the pixels. Each step relies
 * on the ones before it, and a step that fails ends the chain with the record partly filled. The
 * transforms member is shared by these steps and holds for the current brush only.
 */
#include "colour/SubfilterImageRotate.h"

#include "Trace.h"
#include "colour/ElementWalk.h"

#include "core/Exception.h"
#include "dom/Canvas.h"
#include "dom/Glyphs.h"
#include "resources/JpegImage.h"
#include "resources/PngImage.h"
#include "resources/TiffImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

using namespace Qvist;

namespace {

constexpr float kReferenceDpi = 96.0f;

bool isZero(float v) {
    const double kEpsilon = 1e-7;
    return -kEpsilon < double(v) && double(v) < kEpsilon;
}

// A decoder of the resource's own kind over its data; null for the kinds not turned.
SmartPtr<Image> decoderOf(Image& resource) {
    const std::string type = resource.getType(), id = resource.getId();
    SmartPtr<BackingStore> data = resource.getData();
    // Other kinds are turned away before the position in their data is touched.
    if (type != "png" && type != "tiff" && type != "jpg" && type != "raw")
        return nullptr;
    data->seekStart(0);
    if (type == "png")
        return SmartPtr<Image>(new PngImage(id, data, kReferenceDpi));
    if (type == "tiff")
        return SmartPtr<Image>(new TiffImage(id, data));
    if (type == "jpg")
        return SmartPtr<Image>(new JpegImage(id, data));
    return SmartPtr<Image>(new RawImage(id, data));
}

// scale x value + 0.5 toward zero, as the pixel rectangle takes it; none when it is not finite or
// lies beyond 32 bits.
std::optional<int64_t> pixelOf(float scale, float value) {
    // Adding 0.5 before cutting rounds positive values to the nearest pixel, but negative ones
    // lean toward 0: 2.6 becomes 3.1 and gives 3, -1.2 becomes -0.7 and gives 0. The range check
    // has to come before the cast, which is undefined for values that do not fit, and it keeps the
    // sums in spanOf from overflowing.
    const double rounded = std::trunc(double(scale * value + 0.5f));
    if (!std::isfinite(rounded) || std::fabs(rounded) > double(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return static_cast<int64_t>(rounded);
}

// The first pixel and the count along one axis: from scale x offset for scale x size pixels,
// cut at 0 and at the image's last pixel.
struct Span {
    int64_t first = 0, count = 0;
};
std::optional<Span> spanOf(float scale, float offset, float size, int64_t pixels) {
    std::optional<int64_t> first = pixelOf(scale, offset), count = pixelOf(scale, size);
    if (!first || !count)
        return std::nullopt;
    // A start before the image shortens the count: first -3 with count 10 becomes first 0 with
    // count 7. At the far end, first 95 with count 10 in 100 pixels leaves 5. A span wholly
    // outside ends with a count below 1, which the caller must check.
    if (*first < 0) {
        *count += *first;
        *first = 0;
    }
    const int64_t last = std::min(*first + *count - 1, pixels - 1);
    return Span{*first, last - *first + 1};
}

// Where pixel (i, j) of the w x h cut goes in the upright copy, by class.
std::pair<int64_t, int64_t> uprightPlace(int rotation, int64_t i, int64_t j, int64_t w, int64_t h) {
    switch (rotation) {
    case 1:
        return {h - 1 - j, i};
    case 3:
        return {j, w - 1 - i};
    case 4:
        return {j, i};
    case 5:
        return {h - 1 - j, w - 1 - i};
    default: // 2
        return {w - 1 - i, h - 1 - j};
    }
}

} // namespace

SubfilterImageRotate::SubfilterImageRotate(SmartPtr<Controller> controller)
    : SubfilterCore("image.rotate", PER_PAGE, std::move(controller)), transforms{Matrix()} {}

void SubfilterImageRotate::startJob() {
    setEnabled(true);
}

void SubfilterImageRotate::applyFilter(SmartPtr<PageElementCache> page) {
    Stock::traceApplyFilter("SubfilterImageRotate::applyFilter");
    Stock::forEachElement<Dom::ImageBrush>(*page, Stock::kImageBrushType, [this](Dom::ImageBrush& brush) {
        ImageBrushRotation record;
        try {
            // Started afresh for each brush, as the last one's ancestors do not apply. Only
            // canvases and glyph runs add a matrix; other ancestors are passed through.
            transforms.assign(1, Matrix());
            for (SmartPtr<Dom::INode> a = brush.getParent(); a; a = a->getParent()) {
                if (auto* canvas = dynamic_cast<Dom::ICanvas*>(a.get()))
                    transforms.push_back(canvas->getRenderTransform());
                else if (auto* glyphs = dynamic_cast<Dom::IGlyphs*>(a.get()))
                    transforms.push_back(glyphs->getRenderTransform());
            }
            rotateImageBrush(brush, record);
        } catch (const Exception&) {
            // An attribute that does not read or a file the decoder refuses: the brush is passed over.
        }
        // Called after a failure too, so an override must expect null images and a rotation of 0
        // in the record.
        brushDone(record);
        transforms.assign(1, Matrix());
    });
    outputPage(page);
}

int SubfilterImageRotate::classifyRotation(const Matrix& transform, const std::vector<Matrix>& transforms) {
    Matrix m;
    for (const Matrix& l : transforms)
        m = l.cross(m);
    const Matrix t = transform.cross(m);
    const float m11 = t[0], m12 = t[1], m21 = t[2], m22 = t[3];
    // Only zeros and signs count, not sizes: 0, 2, -3, 0 is class 1 although it stretches the axes
    // differently. A slanted transform such as a 45 degree turn has no zero pair and ends as class
    // 0.
    if (isZero(m11) && isZero(m22)) {
        if (m12 > 0 && m21 < 0 && !isZero(m12) && !isZero(m21))
            return 1;
        if (m12 < 0 && m21 > 0 && !isZero(m12) && !isZero(m21))
            return 3;
        if (m12 > 0 && m21 > 0 && !isZero(m12) && !isZero(m21))
            return 4;
        if (m12 < 0 && m21 < 0 && !isZero(m12) && !isZero(m21))
            return 5;
        return 0;
    }
    // Both axes must be reversed; a mirror image along one axis, such as -1, 0, 0, 1, stays class
    // 0.
    if (isZero(m12) && isZero(m21) && m11 < 0 && m22 < 0)
        return 2;
    return 0;
}

void SubfilterImageRotate::rotateImageBrush(Dom::ImageBrush& brush, ImageBrushRotation& record) const {
    if (!loadImageBrush(brush, record))
        return;
    record.rotation = classifyRotation(record.transform, transforms);
    // Class 0 stops here, since the two steps that follow have no case for it.
    if (record.rotation != 0 && computeRotatedViewbox(record))
        rotateImage(record);
}

bool SubfilterImageRotate::loadImageBrush(Dom::ImageBrush& brush, ImageBrushRotation& record) {
    if (!brush.containsAttr("MatrixTransform"))
        return false;
    record.resource = brush.getImageResource();
    if (!record.resource || !(record.decoded = decoderOf(*record.resource)))
        return false;
    record.transform = brush.getTransform();
    if (brush.containsAttr("Viewbox"))
        record.viewbox = brush.getViewBox();
    return true;
}

bool SubfilterImageRotate::computeRotatedViewbox(ImageBrushRotation& record) {
    const Rect& v = record.viewbox;
    const float sx = record.decoded->getScaleX(), sy = record.decoded->getScaleY();
    // Checked ahead of the divisions by the scale below, so that no infinite or undefined number
    // reaches the new viewbox.
    for (float value : {v.x, v.y, v.width, v.height, sx, sy})
        if (!std::isfinite(value))
            return false;
    if (sx <= 0 || sy <= 0)
        return false;
    const float w = static_cast<float>(record.decoded->getWidth()),
                h = static_cast<float>(record.decoded->getHeight());
    // How far the viewbox reaches past the image's right and bottom edges, as 0 or a negative
    // number. An image 200 pixels wide at scale 2 is 100 units wide; a viewbox at x 90 with width
    // 20 gives 100 - 90 - 20 = -10.
    const float right = std::min(w / sx - v.x - v.width, 0.0f),
                bottom = std::min(h / sy - v.y - v.height, 0.0f);
    const float left = std::min(v.x, 0.0f), top = std::min(v.y, 0.0f);
    // The copy holds only pixels inside the image, so the new origin is 0 or the negative overhang
    // of the edge that becomes the left or top one. In class 1 the bottom row turns into the left
    // column, hence bottom as x and left as y. Width and height change places except in the half
    // turn.
    switch (record.rotation) {
    case 1:
        record.targetViewbox = Rect(bottom, left, v.height, v.width);
        break;
    case 2:
        record.targetViewbox = Rect(right, bottom, v.width, v.height);
        break;
    case 3:
        record.targetViewbox = Rect(top, right, v.height, v.width);
        break;
    case 4:
        record.targetViewbox = Rect(top, left, v.height, v.width);
        break;
    case 5:
        record.targetViewbox = Rect(bottom, right, v.height, v.width);
        break;
    }
    return true;
}

void SubfilterImageRotate::rotateImage(ImageBrushRotation& record) {
    SmartPtr<RawImage> raw = record.decoded->getRawImage();
    if (!raw || raw->getBPC() % 8 != 0) // packed rows are not cut pixel by pixel
        return;
    const Rect& v = record.viewbox;
    const int64_t width = raw->getWidth(), height = raw->getHeight();
    const std::optional<Span> cols = spanOf(raw->getScaleX(), v.x, v.width, width);
    const std::optional<Span> rows = spanOf(raw->getScaleY(), v.y, v.height, height);
    // Nothing visible, nothing to copy; a viewbox of all 0 also ends here, with counts of 0.
    if (!cols || !rows || cols->count < 1 || rows->count < 1)
        return;
    const int64_t w = cols->count, h = rows->count;
    const bool turned = record.rotation != 2;

    // Bytes per pixel: 3 components of 16 bits take 6.
    const size_t pixel = static_cast<size_t>(raw->getComponents()) * static_cast<size_t>(raw->getBPC() / 8);
    const size_t stride = raw->getStride();
    std::vector<uint8_t> source(stride * static_cast<size_t>(height));
    SmartPtr<BackingStore> from = raw->getImageData();
    if (from->read(reinterpret_cast<char*>(source.data()), source.size()) != source.size())
        return;

    // All classes but the half turn swap the sides. The copy's rows are packed without padding,
    // unlike the source, whose rows are addressed by its stride.
    const int64_t outWidth = turned ? h : w, outHeight = turned ? w : h;
    std::vector<uint8_t> copy(static_cast<size_t>(outWidth * outHeight) * pixel);
    for (int64_t j = 0; j < h; ++j)
        for (int64_t i = 0; i < w; ++i) {
            const auto [column, row] = uprightPlace(record.rotation, i, j, w, h);
            const uint8_t* in = &source[size_t(rows->first + j) * stride + size_t(cols->first + i) * pixel];
            std::copy(in, in + pixel, &copy[(size_t(row) * size_t(outWidth) + size_t(column)) * pixel]);
        }

    const std::string id = record.resource->getId();
    record.uprightPixels = new RawImage(id, SmartPtr<Image>(raw));
    record.uprightPixels->setWidth(static_cast<int32_t>(outWidth));
    record.uprightPixels->setHeight(static_cast<int32_t>(outHeight));
    // The new sizes must be in place before the header is written; palette and pixels then follow
    // it in this order.
    record.uprightPixels->getData()->seekStart(0);
    record.uprightPixels->writeHeader();
    record.uprightPixels->copyPaletteData(SmartPtr<Image>(raw));
    record.uprightPixels->writeImageData(copy.data(), copy.size());
    // Adding the transform's text gives the same image a different name under a different
    // transform, and no pixels are duplicated for it.
    record.uprightImage = new RawImage(id + record.transform.toString(), record.uprightPixels->getData());
}
