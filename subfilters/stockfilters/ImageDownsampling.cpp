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
#include <memory>
#include <vector>

using namespace Qvist;

namespace {

// The source pixels that one output column (or row) covers: `count` pixels from `first`, whose
// weights in 1/256 pixel begin at `offset` in the weights of all spans. `weighted` leaves out a
// last pixel of weight 0, which only the search for a mask colour visits; `total` is the sum of
// the weights.
struct Span {
    int64_t first;
    size_t offset;
    int32_t count, weighted;
    uint64_t total;
};

struct Spans {
    std::vector<Span> spans;
    std::vector<uint32_t> weights;
};

// Output pixel n covers [⌊n × step⌋, ⌊(n + 1) × step⌋] in 1/256 source pixel, step being
// source × 256 / target in floats, the last span ending within the last source pixel. The first
// and last pixels of a span weigh what the span covers of them, those between 256, and the one
// pixel of a span within one pixel 256.
Spans spansOf(int64_t source, int64_t target) {
    Spans s;
    s.spans.reserve(size_t(target));
    const float step = float(source) * 256.0f / float(target);
    const int64_t end = source * 256 - 1;
    for (int64_t n = 0; n < target; ++n) {
        const int64_t a = std::min(int64_t(std::floor(float(n) * step)), end);
        const int64_t b = std::max(a, std::min(int64_t(std::floor(float(n + 1) * step)), end));
        const int64_t first = a >> 8, last = b >> 8;
        Span span{first, s.weights.size(), int32_t(last - first + 1), 0, 0};
        if (first == last) {
            s.weights.push_back(256);
        } else {
            s.weights.push_back(uint32_t(256 - (a & 255)));
            s.weights.insert(s.weights.end(), size_t(last - first - 1), 256u);
            s.weights.push_back(uint32_t(b & 255));
        }
        span.weighted = s.weights.back() == 0 ? span.count - 1 : span.count;
        for (size_t i = span.offset; i < s.weights.size(); ++i)
            span.total += s.weights[i];
        s.spans.push_back(span);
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

// Adds one source row of the given weight pixel by pixel, each pixel weighing (row weight ×
// column weight) >> shift: the first `Summed` bytes of pixels of `Stride` bytes.
template <int Stride, int Summed>
void addShiftedRow(const uint8_t* row, uint32_t rowWeight, int shift, const Spans& cols, RowSums& sums) {
    uint64_t* out = sums.bytes.data();
    for (size_t x = 0; x < cols.spans.size(); ++x, out += Summed) {
        const Span& span = cols.spans[x];
        const uint8_t* p = row + size_t(span.first) * Stride;
        const uint32_t* w = cols.weights.data() + span.offset;
        std::array<uint64_t, Summed> acc{};
        uint64_t total = 0;
        for (int32_t i = 0; i < span.weighted; ++i, p += Stride) {
            const uint64_t weight = (rowWeight * w[i]) >> shift;
            total += weight;
            for (int c = 0; c < Summed; ++c)
                acc[size_t(c)] += weight * p[c];
        }
        for (int c = 0; c < Summed; ++c)
            out[c] += acc[size_t(c)];
        sums.weights[x] += total;
    }
}

// Gathers the source rows of one output row into its sums: add() for every row of weight above
// 0, then finish().
class RowAdder {
public:
    virtual ~RowAdder() = default;
    virtual void add(const uint8_t* row, uint32_t rowWeight, RowSums& sums) = 0;
    virtual void finish(RowSums& sums) = 0;
};

// Without a shift a pixel's weight is its row's times its column's, so the rows are first summed
// column by column with their weights (in 32 bits: the spans of an unshifted reduction are at
// most 17 rows high) and the columns of that row then summed over each output column's span.
template <int Stride, int Summed> class SeparableAdder : public RowAdder {
public:
    SeparableAdder(const Spans& cols, int64_t width) : cols_(cols), columns_(size_t(width) * Stride) {}
    void add(const uint8_t* row, uint32_t rowWeight, RowSums&) override {
        uint32_t* v = columns_.data();
        const size_t n = columns_.size();
        for (size_t i = 0; i < n; ++i)
            v[i] += rowWeight * row[i];
        rowTotal_ += rowWeight;
    }
    void finish(RowSums& sums) override {
        const uint32_t* weights = cols_.weights.data();
        uint64_t* out = sums.bytes.data();
        for (size_t x = 0; x < cols_.spans.size(); ++x, out += Summed) {
            const Span& span = cols_.spans[x];
            const uint32_t* v = columns_.data() + size_t(span.first) * Stride;
            const uint32_t* w = weights + span.offset;
            std::array<uint64_t, Summed> acc{};
            for (int32_t i = 0; i < span.weighted; ++i, v += Stride)
                for (int c = 0; c < Summed; ++c)
                    acc[size_t(c)] += uint64_t(w[i]) * v[c];
            for (int c = 0; c < Summed; ++c)
                out[c] = acc[size_t(c)];
            sums.weights[x] = rowTotal_ * span.total;
        }
        std::fill(columns_.begin(), columns_.end(), 0u);
        rowTotal_ = 0;
    }

private:
    const Spans& cols_;
    std::vector<uint32_t> columns_;
    uint64_t rowTotal_ = 0;
};

template <int Stride, int Summed> class ShiftedAdder : public RowAdder {
public:
    ShiftedAdder(const Spans& cols, int shift) : cols_(cols), shift_(shift) {}
    void add(const uint8_t* row, uint32_t rowWeight, RowSums& sums) override {
        addShiftedRow<Stride, Summed>(row, rowWeight, shift_, cols_, sums);
    }
    void finish(RowSums&) override {}

private:
    const Spans& cols_;
    int shift_;
};

template <int Stride, int Summed>
std::unique_ptr<RowAdder> adderOf(const Spans& cols, int64_t width, int shift) {
    if (shift == 0)
        return std::make_unique<SeparableAdder<Stride, Summed>>(cols, width);
    return std::make_unique<ShiftedAdder<Stride, Summed>>(cols, shift);
}

// The adder for pixels of `components` bytes (the first three summed for a mask colour); null
// for a pixel size no colour mode has.
std::unique_ptr<RowAdder> adderFor(int components, bool maskColour, const Spans& cols, int64_t width,
                                   int shift) {
    if (maskColour)
        return components == 4 ? adderOf<4, 3>(cols, width, shift) : nullptr;
    switch (components) {
    case 1:
        return adderOf<1, 1>(cols, width, shift);
    case 2:
        return adderOf<2, 2>(cols, width, shift);
    case 3:
        return adderOf<3, 3>(cols, width, shift);
    case 4:
        return adderOf<4, 4>(cols, width, shift);
    case 5:
        return adderOf<5, 5>(cols, width, shift);
    default:
        return nullptr;
    }
}

// The first pixel of each output pixel's area, in row order, whose alpha (fourth byte) is not 0.
void findMaskColours(const uint8_t* row, const Spans& cols, RowSums& sums) {
    for (size_t x = 0; x < cols.spans.size(); ++x) {
        if (sums.found[x])
            continue;
        const uint8_t* p = row + size_t(cols.spans[x].first) * 4;
        for (int32_t i = 0; i < cols.spans[x].count; ++i, p += 4)
            if (p[3] != 0) {
                sums.found[x] = 1;
                sums.colour[x] = {p[0], p[1], p[2]};
                break;
            }
    }
}

// sum / weight rounded down, exactly: an estimate in doubles (off by far less than 1, the
// quotient being at most 255) corrected by one step either way.
uint64_t quotient(uint64_t sum, uint64_t weight, double inverse) {
    // The sums stay far below 2^63: signed conversions are the cheap ones.
    uint64_t q = uint64_t(int64_t(double(int64_t(sum)) * inverse));
    q -= uint64_t(q * weight > sum);
    q += uint64_t((q + 1) * weight <= sum);
    return q;
}

void averagePixels(const RowSums& sums, int components, std::vector<uint8_t>& out) {
    for (size_t x = 0; x < sums.weights.size(); ++x) {
        const uint64_t w = std::max<uint64_t>(sums.weights[x], 1);
        const double inverse = 1.0 / double(int64_t(w));
        for (size_t c = 0; c < size_t(components); ++c) {
            const size_t i = x * size_t(components) + c;
            out[i] = uint8_t(quotient(sums.bytes[i], w, inverse));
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
    const Spans cols = spansOf(srcW, dstW), rows = spansOf(srcH, dstH);
    const std::unique_ptr<RowAdder> adder =
        adderFor(components, maskColour, cols, srcW, weightShift(srcW, srcH, dstW, dstH));
    if (!adder)
        return nullptr;

    // The first pixel lies at the data offset of the raster's header: bringing the store into
    // memory leaves its position at 0.
    SourceRows sourceRows(in, source.getHeaderOffset(), size_t(srcW) * size_t(components));
    RowSums sums(size_t(dstW), maskColour ? 3 : components);
    std::vector<uint8_t> outRow(size_t(dstW) * size_t(components));
    SmartPtr<BackingStore> out = dst->getImageData();
    out->reserve(outRow.size() * size_t(dstH));
    for (const Span& span : rows.spans) {
        sums.clear();
        for (int32_t r = 0; r < span.count; ++r) {
            const uint32_t rowWeight = rows.weights[span.offset + size_t(r)];
            if (rowWeight == 0 && !maskColour)
                continue;
            const uint8_t* row = sourceRows.row(span.first + r);
            if (!row)
                return nullptr;
            if (maskColour)
                findMaskColours(row, cols, sums);
            if (rowWeight > 0)
                adder->add(row, rowWeight, sums);
        }
        adder->finish(sums);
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
    const int components = raw ? raw->getComponents() : 0;
    if (!raw || raw->getBPC() != 8 || raw->isIndexed() || raw->getWidth() < 1 || raw->getHeight() < 1 ||
        components < 1 || components > 5 || (threshold > 0 && components != 4))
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
