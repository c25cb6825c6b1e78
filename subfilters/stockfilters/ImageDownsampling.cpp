#include "ImageDownsampling.h"

#include "PrintableArea.h"
#include "colour/ElementWalk.h"

#include "core/BackingStore.h"
#include "core/Exception.h"
#include "dom/ImageBrush.h"
#include "resources/RawImage.h"
#include "resources/StoreRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace Qvist;

namespace {

// The source pixels that each output column (or row) covers: a run of `count[n]` pixels from
// `first[n]`, whose weights in 1/256 pixel begin at `offset[n]` in `weights`. `weighted[n]`
// leaves out a last pixel of weight 0, which only the search for a mask colour visits.
struct Spans {
    std::vector<int64_t> first;
    std::vector<int32_t> count, weighted;
    std::vector<size_t> offset;
    std::vector<uint32_t> weights;
};

// Output pixel n covers [⌊n × step⌋, ⌊(n + 1) × step⌋] in 1/256 source pixel, step being
// source × 256 / target in floats, the last span ending within the last source pixel. The first
// and last pixels of a span weigh what the span covers of them, those between 256, and the one
// pixel of a span within one pixel 256.
Spans spansOf(int64_t source, int64_t target) {
    Spans s;
    const float step = float(source) * 256.0f / float(target);
    const int64_t end = source * 256 - 1;
    for (int64_t n = 0; n < target; ++n) {
        const int64_t a = std::min(int64_t(std::floor(float(n) * step)), end);
        const int64_t b = std::max(a, std::min(int64_t(std::floor(float(n + 1) * step)), end));
        const int64_t first = a >> 8, last = b >> 8;
        s.first.push_back(first);
        s.count.push_back(int32_t(last - first + 1));
        s.offset.push_back(s.weights.size());
        if (first == last) {
            s.weights.push_back(256);
        } else {
            s.weights.push_back(uint32_t(256 - (a & 255)));
            s.weights.insert(s.weights.end(), size_t(last - first - 1), 256u);
            s.weights.push_back(uint32_t(b & 255));
        }
        s.weighted.push_back(s.weights.back() == 0 ? s.count.back() - 1 : s.count.back());
    }
    return s;
}

// The right shift of every pixel weight (row weight × column weight): large reductions give
// up low bits of the weights so that the sums keep their range, at most 15 bits.
int weightShift(int64_t srcW, int64_t srcH, int64_t dstW, int64_t dstH) {
    const float h = (float(srcW) / float(dstW) + 1.0f) * (float(srcH) / float(dstH) + 1.0f) * 256.0f *
                    256.0f * 256.0f / 4294967040.0f;
    if (h <= 1.0f)
        return 0;
    return std::min(15, int(std::ceil(std::log(double(h)) / std::log(2.0))));
}

// The source rows, read from the store one at a time from the raster's data offset; the row
// that two output rows share is read once.
class SourceRows {
public:
    SourceRows(BackingStore& store, size_t base, size_t stride) : store_(store), base_(base), row_(stride) {}

    // Row j, or null when the store ends before the row does.
    const uint8_t* row(int64_t j) {
        if (j != loaded_) {
            loaded_ = -1;
            store_.seekStart(base_ + size_t(j) * row_.size());
            if (store_.read(reinterpret_cast<char*>(row_.data()), row_.size()) != row_.size())
                return nullptr;
            loaded_ = j;
        }
        return row_.data();
    }

private:
    BackingStore& store_;
    size_t base_;
    std::vector<uint8_t> row_;
    int64_t loaded_ = -1;
};

// What one output row gathers from its source rows: per output pixel the sums of weight × byte
// of the components summed and the sum of the weights, 64 bits wide so that no reduction wraps;
// for a mask-colour reduction, the first opaque colour met.
struct RowSums {
    RowSums(size_t pixels, int summed)
        : bytes(pixels * size_t(summed)), weights(pixels), found(pixels), colour(pixels) {}
    void clear() {
        std::fill(bytes.begin(), bytes.end(), 0);
        std::fill(weights.begin(), weights.end(), 0);
        std::fill(found.begin(), found.end(), 0);
    }
    std::vector<uint64_t> bytes, weights;
    std::vector<uint8_t> found;
    std::vector<std::array<uint8_t, 3>> colour;
};

// Adds one source row of the given weight: the first `Summed` bytes of pixels of `Stride`
// bytes.
template <int Stride, int Summed>
void addSourceRow(const uint8_t* row, uint32_t rowWeight, int shift, const Spans& cols, RowSums& sums) {
    const size_t pixels = cols.first.size();
    for (size_t x = 0; x < pixels; ++x) {
        const uint8_t* p = row + size_t(cols.first[x]) * Stride;
        const uint32_t* w = cols.weights.data() + cols.offset[x];
        std::array<uint64_t, Summed> acc{};
        uint64_t total = 0;
        for (int32_t i = 0; i < cols.weighted[x]; ++i, p += Stride) {
            const uint64_t weight = (rowWeight * w[i]) >> shift;
            total += weight;
            for (int c = 0; c < Summed; ++c)
                acc[size_t(c)] += weight * p[c];
        }
        uint64_t* out = sums.bytes.data() + x * Summed;
        for (int c = 0; c < Summed; ++c)
            out[c] += acc[size_t(c)];
        sums.weights[x] += total;
    }
}

using AddSourceRow = void (*)(const uint8_t*, uint32_t, int, const Spans&, RowSums&);

AddSourceRow adderFor(int components, bool maskColour) {
    if (maskColour)
        return addSourceRow<4, 3>;
    switch (components) {
    case 1:
        return addSourceRow<1, 1>;
    case 2:
        return addSourceRow<2, 2>;
    case 3:
        return addSourceRow<3, 3>;
    case 4:
        return addSourceRow<4, 4>;
    case 5:
        return addSourceRow<5, 5>;
    default:
        return nullptr;
    }
}

// The first pixel of each output pixel's area, in row order, whose alpha (fourth byte) is not 0.
void findMaskColours(const uint8_t* row, const Spans& cols, RowSums& sums) {
    for (size_t x = 0; x < cols.first.size(); ++x) {
        if (sums.found[x])
            continue;
        const uint8_t* p = row + size_t(cols.first[x]) * 4;
        for (int32_t i = 0; i < cols.count[x]; ++i, p += 4)
            if (p[3] != 0) {
                sums.found[x] = 1;
                sums.colour[x] = {p[0], p[1], p[2]};
                break;
            }
    }
}

void averagePixels(const RowSums& sums, int components, std::vector<uint8_t>& out) {
    for (size_t x = 0; x < sums.weights.size(); ++x) {
        const uint64_t w = sums.weights[x];
        for (size_t c = 0; c < size_t(components); ++c) {
            const size_t i = x * size_t(components) + c;
            out[i] = w ? uint8_t(sums.bytes[i] / w) : 0;
        }
    }
}

void maskPixels(const RowSums& sums, uint32_t threshold, std::vector<uint8_t>& out) {
    for (size_t x = 0; x < sums.weights.size(); ++x) {
        uint8_t* p = out.data() + x * 4;
        std::fill(p, p + 4, uint8_t{0});
        if (!sums.found[x])
            continue;
        const uint64_t w8 = sums.weights[x] >> 8;
        bool covered = true;
        for (size_t c = 0; c < 3; ++c)
            covered = covered && sums.bytes[x * 3 + c] >= w8 * sums.colour[x][c] * threshold;
        if (covered)
            p[0] = sums.colour[x][0], p[1] = sums.colour[x][1], p[2] = sums.colour[x][2], p[3] = 255;
    }
}

// The reduction proper, over the source store brought into memory. Null on a short read.
SmartPtr<Image> reduce(RawImage& source, BackingStore& in, SmartPtr<RawImage> dst, uint32_t threshold) {
    const int64_t srcW = source.getWidth(), srcH = source.getHeight();
    const int64_t dstW = dst->getWidth(), dstH = dst->getHeight();
    const int components = source.getComponents();
    const bool maskColour = threshold > 0;
    const AddSourceRow add = adderFor(components, maskColour);
    const Spans cols = spansOf(srcW, dstW), rows = spansOf(srcH, dstH);
    const int shift = weightShift(srcW, srcH, dstW, dstH);

    // The first pixel lies at the data offset of the raster's header: bringing the store into
    // memory leaves its position at 0.
    SourceRows sourceRows(in, source.getHeaderOffset(), size_t(srcW) * size_t(components));
    RowSums sums(size_t(dstW), maskColour ? 3 : components);
    std::vector<uint8_t> outRow(size_t(dstW) * size_t(components));
    SmartPtr<BackingStore> out = dst->getImageData();
    out->reserve(outRow.size() * size_t(dstH));
    for (int64_t y = 0; y < dstH; ++y) {
        sums.clear();
        for (int32_t r = 0; r < rows.count[size_t(y)]; ++r) {
            const uint32_t rowWeight = rows.weights[rows.offset[size_t(y)] + size_t(r)];
            if (rowWeight == 0 && !maskColour)
                continue;
            const uint8_t* row = sourceRows.row(rows.first[size_t(y)] + r);
            if (!row)
                return nullptr;
            if (maskColour)
                findMaskColours(row, cols, sums);
            if (rowWeight > 0)
                add(row, rowWeight, shift, cols, sums);
        }
        if (maskColour)
            maskPixels(sums, threshold, outRow);
        else
            averagePixels(sums, components, outRow);
        writeRow(*out, outRow);
    }
    return SmartPtr<Image>(dst.get());
}

// Reduces the brush's image when the brush, on a page drawn at `scale`, shows it at less than its
// own resolution.
void reduceBrushImage(Dom::ImageBrush& brush, float scale, int pagesPerSheet) {
    SmartPtr<Image> image(brush.getImageResource());
    const int rop = brush.hasFillGDIRop4() ? brush.getFillGDIRop4() : 0;
    if (!image || image->getBPC() != 8 || image->isIndexed())
        return;
    const bool maskColour = image->getColourMode() == RGBA && rop == Stock::kMaskColourRop;
    if (image->hasAlpha() && !maskColour)
        return;
    const Rect viewport = brush.getViewPort(), viewbox = brush.getViewBox();
    if (!Stock::positiveLength(viewport.width) || !Stock::positiveLength(viewport.height) ||
        !Stock::positiveLength(viewbox.width) || !Stock::positiveLength(viewbox.height))
        return;
    const float f =
        std::min(viewport.width * scale / viewbox.width, viewport.height * scale / viewbox.height);
    if (!(f < 1.0f))
        return;
    const float newWidth = float(image->getWidth()) * f, newHeight = float(image->getHeight()) * f;
    if (!(newWidth >= 1.0f) || !(newHeight >= 1.0f))
        return;
    const uint32_t threshold = maskColour ? Stock::maskColourThreshold(pagesPerSheet) : 0;
    SmartPtr<Image> reduced = Stock::downsampleImage(image, Rect(0, 0, newWidth, newHeight), threshold);
    if (!reduced)
        return;
    brush.setViewBox(viewbox.x * f, viewbox.y * f, viewbox.width * f, viewbox.height * f);
    brush.setImageResource(SmartPtr<Resource>(reduced));
}

} // namespace

namespace Qvist::Stock {

uint32_t maskColourThreshold(int pagesPerSheet) {
    static constexpr uint32_t kThresholds[17] = {0, 0, 59, 0, 35, 0, 26, 0, 21, 20, 0, 0, 0, 0, 0, 0, 17};
    return pagesPerSheet >= 0 && pagesPerSheet < 17 ? kThresholds[pagesPerSheet] : 0;
}

SmartPtr<Image> downsampleImage(const SmartPtr<Image>& source, const Rect& target, uint32_t threshold) {
    if (!source)
        return nullptr;
    SmartPtr<RawImage> raw(source->getRawImage());
    if (!raw || raw->getBPC() != 8 || raw->isIndexed() || raw->getWidth() < 1 || raw->getHeight() < 1 ||
        !adderFor(raw->getComponents(), threshold > 0) || (threshold > 0 && raw->getComponents() != 4))
        return nullptr;
    if (!(target.width >= 1.0f && target.height >= 1.0f && target.width < 2147483648.0f &&
          target.height < 2147483648.0f))
        return nullptr;
    const int32_t dstW = int32_t(target.width), dstH = int32_t(target.height);
    if (!Image::withinPixelLimit(dstW, dstH))
        return nullptr;

    SmartPtr<RawImage> dst(new RawImage(source->getId(), SmartPtr<Image>(raw.get())));
    dst->setWidth(dstW);
    dst->setHeight(dstH);
    dst->setScaleX(1.0f);
    dst->setScaleY(1.0f);
    dst->writeHeader();
    dst->copyPaletteData(SmartPtr<Image>(raw.get()));

    SmartPtr<BackingStore> in = raw->getImageData();
    in->inflate();
    SmartPtr<Image> result;
    try {
        result = reduce(*raw, *in, dst, threshold);
    } catch (...) {
        in->deflate(false, nullptr);
        throw;
    }
    in->deflate(false, nullptr);
    return result;
}

void reducePageImages(const SmartPtr<PageElementCache>& cache, float scale, int pagesPerSheet) {
    if (!cache || !cache->getFixedPage() || !positiveLength(scale) || !(scale < 1.0f))
        return;
    const bool held = cache->isDeflated();
    if (held)
        cache->inflate();
    // A copy: the walk replaces the brushes' images.
    const PageElementCache::ElementList brushes = cache->getElementList(kImageBrushType);
    for (const SmartPtr<Dom::INode>& node : brushes) {
        if (auto* brush = dynamic_cast<Dom::ImageBrush*>(node.get())) {
            try {
                reduceBrushImage(*brush, scale, pagesPerSheet);
            } catch (const Exception&) {
                // A broken file, a raster the decoder refuses or a store that fails: the brush
                // keeps its image, printed at full resolution.
            }
        }
    }
    if (held)
        cache->deflate();
}

} // namespace Qvist::Stock
