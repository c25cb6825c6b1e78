// The reduction of raster images on the shrunken pages of n-up and booklet jobs for PostScript
// output: the box filter itself against an independent computation, and the image pass of both
// layouts on pages that hold image brushes.
#include "ImageDownsampling.h"
#include "ImageParts.h"
#include "OneSubfilter.h"
#include "SubfilterPageLayoutNup.h"
#include "SubfilterPageLayout_Booklet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Qvist;
using namespace StockTesting;
using Bytes = std::vector<uint8_t>;
using Page = SmartPtr<Dom::FixedPage>;

Bytes noise(size_t size, uint32_t seed) {
    Bytes bytes(size);
    for (uint8_t& v : bytes) {
        seed = seed * 1664525u + 1013904223u;
        v = uint8_t(seed >> 24);
    }
    return bytes;
}

// Noise over a diagonal ramp, so that both sharp and smooth content are reduced.
Bytes content(int64_t width, int64_t height, int components, uint32_t seed) {
    Bytes bytes = noise(size_t(width * height * components), seed);
    for (int64_t y = 0; y < height; ++y)
        for (int64_t x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c) {
                uint8_t& v = bytes[size_t((y * width + x) * components + c)];
                v = uint8_t((v / 2 + (x + y + 40 * c) * 128 / (width + height)) % 256);
            }
    return bytes;
}

SmartPtr<Image> rasterImage(int32_t width, int32_t height, ColourMode mode, const Bytes& rows, int bits = 8) {
    return SmartPtr<Image>(QvTesting::rasterOf(width, height, componentsOf(mode), bits, mode, rows).get());
}

// The box filter as its definition reads, computed separately for every output pixel: spans in
// 1/256 pixel, edge weights from the span's ends, each pixel's weight the product of its row's
// and column's shifted right, and 64-bit sums.
Bytes boxFilter(const Bytes& src, int64_t w, int64_t h, int d, int64_t dw, int64_t dh) {
    const float stepX = float(w) * 256 / float(dw), stepY = float(h) * 256 / float(dh);
    const float spread =
        (float(w) / float(dw) + 1) * (float(h) / float(dh) + 1) * 16777216.0f / 4294967040.0f;
    const int shift = spread <= 1 ? 0 : std::min(15, int(std::ceil(std::log2(double(spread)))));
    struct Span {
        int64_t a, b;
        uint64_t weight(int64_t i) const {
            if (a >> 8 == b >> 8)
                return 256;
            return i == a >> 8 ? 256 - (a & 255) : i == b >> 8 ? (b & 255) : 256;
        }
    };
    auto span = [](int64_t n, float step, int64_t size) {
        return Span{int64_t(std::floor(float(n) * step)),
                    std::min(int64_t(std::floor(float(n + 1) * step)), size * 256 - 1)};
    };
    Bytes out(size_t(dw * dh * d));
    for (int64_t y = 0; y < dh; ++y) {
        const Span sy = span(y, stepY, h);
        for (int64_t x = 0; x < dw; ++x) {
            const Span sx = span(x, stepX, w);
            std::vector<uint64_t> sums(static_cast<size_t>(d));
            uint64_t weights = 0;
            for (int64_t j = sy.a >> 8; j <= sy.b >> 8; ++j)
                for (int64_t i = sx.a >> 8; i <= sx.b >> 8; ++i) {
                    const uint64_t weight = (sy.weight(j) * sx.weight(i)) >> shift;
                    weights += weight;
                    for (int c = 0; c < d; ++c)
                        sums[size_t(c)] += weight * src[size_t((j * w + i) * d + c)];
                }
            for (int c = 0; c < d; ++c)
                out[size_t((y * dw + x) * d + c)] = uint8_t(sums[size_t(c)] / weights);
        }
    }
    return out;
}

// The exact mean of each output pixel's area of the source, every source pixel weighing the
// part of it that the area covers.
std::vector<double> areaAverage(const Bytes& src, int64_t w, int64_t h, int d, int64_t dw, int64_t dh) {
    auto overlaps = [](int64_t n, int64_t size, int64_t target) {
        const double from = double(n) * double(size) / double(target),
                     to = double(n + 1) * double(size) / double(target);
        std::vector<std::pair<int64_t, double>> parts;
        for (int64_t i = int64_t(from); i < size && double(i) < to; ++i)
            parts.emplace_back(i, std::min(double(i + 1), to) - std::max(double(i), from));
        return parts;
    };
    std::vector<double> out(size_t(dw * dh * d));
    for (int64_t y = 0; y < dh; ++y) {
        const auto rows = overlaps(y, h, dh);
        for (int64_t x = 0; x < dw; ++x) {
            const auto cols = overlaps(x, w, dw);
            for (int c = 0; c < d; ++c) {
                double sum = 0, area = 0;
                for (const auto& [j, wy] : rows)
                    for (const auto& [i, wx] : cols) {
                        sum += wy * wx * src[size_t((j * w + i) * d + c)];
                        area += wy * wx;
                    }
                out[size_t((y * dw + x) * d + c)] = sum / area;
            }
        }
    }
    return out;
}

TEST(ImageDownsamplingTest, AveragingMatchesTheBoxFilterAndStaysNearTheExactAreaAverage) {
    struct Case {
        const char* name;
        ColourMode mode;
        int32_t width, height;
        float f;
        bool spilled; // the source's store moved out of memory before the reduction
    };
    const Case cases[] = {
        {"RGB at 0.7", RGB, 203, 157, 0.7f, false},
        {"RGB at 0.5", RGB, 203, 157, 0.5f, false},
        {"RGB at 0.25", RGB, 203, 157, 0.25f, false},
        {"RGB at 0.1", RGB, 203, 157, 0.1f, false},
        {"grey at 0.7", Gray, 203, 157, 0.7f, false},
        {"grey at 0.5", Gray, 203, 157, 0.5f, false},
        {"grey at 0.25", Gray, 203, 157, 0.25f, false},
        {"grey at 0.1", Gray, 203, 157, 0.1f, false},
        // Every component, black included, is averaged.
        {"CMYK at 0.7", CMYK, 203, 157, 0.7f, false},
        {"CMYK at 0.5", CMYK, 203, 157, 0.5f, false},
        {"CMYK at 0.25", CMYK, 203, 157, 0.25f, false},
        {"CMYK at 0.1", CMYK, 203, 157, 0.1f, false},
        // Bringing a spilled store back leaves it at its start: the pixels still begin behind
        // the header.
        {"RGB at 0.5 from a spilled store", RGB, 203, 157, 0.5f, true},
        // 1 : 4,000, where the weights give up their low bits and 32-bit sums would wrap.
        {"grey 8000 x 8000 to 2 x 2", Gray, 8000, 8000, 0.00025f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int d = componentsOf(c.mode);
        const Bytes src = content(c.width, c.height, d, uint32_t(c.width + d));
        SmartPtr<Image> source = rasterImage(c.width, c.height, c.mode, src);
        if (c.spilled)
            source->getData()->deflate(true, nullptr);
        const float tw = float(c.width) * c.f, th = float(c.height) * c.f;
        SmartPtr<RawImage> out(Stock::downsampleImage(source, Rect(0, 0, tw, th), 0));
        ASSERT_TRUE(out);
        const int64_t dw = int64_t(tw), dh = int64_t(th);
        ASSERT_EQ(out->getWidth(), dw);
        ASSERT_EQ(out->getHeight(), dh);
        EXPECT_EQ(out->getColourMode(), c.mode);
        EXPECT_EQ(out->getComponents(), d);
        EXPECT_EQ(out->getId(), source->getId());
        EXPECT_EQ(out->getScaleX(), 1.0f);
        const Bytes pixels = QvTesting::rowsOf(SmartPtr<Image>(out.get()));
        const Bytes reference = boxFilter(src, c.width, c.height, d, dw, dh);
        ASSERT_EQ(pixels.size(), reference.size());
        const auto differ = std::mismatch(pixels.begin(), pixels.end(), reference.begin());
        EXPECT_TRUE(differ.first == pixels.end()) << "byte " << (differ.first - pixels.begin()) << ": "
                                                  << int(*differ.first) << ", not " << int(*differ.second);
        const std::vector<double> exact = areaAverage(src, c.width, c.height, d, dw, dh);
        double worst = 0;
        for (size_t i = 0; i < pixels.size(); ++i)
            worst = std::max(worst, std::abs(double(pixels[i]) - exact[i]));
        EXPECT_LE(worst, 2.0);
    }
}

TEST(ImageDownsamplingTest, NothingComesOfASourceWithoutUsablePixelsOrATargetWithoutAPixel) {
    const Bytes rows = noise(40 * 30 * 3, 7);
    struct Case {
        const char* name;
        std::function<SmartPtr<Image>()> source;
        Rect target;
        uint32_t threshold;
    };
    const Case cases[] = {
        {"a store that ends in the last row",
         [&] { return rasterImage(40, 30, RGB, Bytes(rows.begin(), rows.end() - 1)); }, Rect(0, 0, 20, 15),
         0},
        {"a store of half the rows",
         [&] { return rasterImage(40, 30, RGB, Bytes(rows.begin(), rows.begin() + 40 * 15 * 3)); },
         Rect(0, 0, 20, 15), 0},
        {"a mask-colour reduction of RGB pixels", [&] { return rasterImage(40, 30, RGB, rows); },
         Rect(0, 0, 20, 15), 35},
        {"a target below one pixel wide", [&] { return rasterImage(40, 30, RGB, rows); },
         Rect(0, 0, 0.9f, 15), 0},
        {"a target of no size", [&] { return rasterImage(40, 30, RGB, rows); }, Rect(0, 0, NAN, 15), 0},
        {"no image", [] { return SmartPtr<Image>(); }, Rect(0, 0, 20, 15), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Stock::downsampleImage(c.source(), c.target, c.threshold));
    }
}

// The layouts' image pass: a page holding one path filled with an image brush, through the
// n-up or booklet subfilter with the job's settings.
enum class Layout { TwoUp, FourUp, Booklet, BookletWithoutMargins };

struct Pass {
    SmartPtr<Dom::ImageBrush> brush;
    SmartPtr<Image> source;
};

const float kLetterW = QvTesting::kLetterWidth, kLetterH = QvTesting::kLetterHeight;

// A 2-up sheet of Letter shares its height, less margins of 100 and a gap of 100, between two
// columns: a page 5000 wide, content 4800 inside its margins, is drawn at 0.5. Letter pages at
// 4-up are drawn at 0.375 (the sheet's width, 4800 less margins, over two rows of 6400), and A4
// booklet pages at 4760.63 / 7015.748 = 0.678564. Custom margins that take the device margins
// back leave A4 on A4 without margins: 4960.63 / 7015.748 = 0.70707.
using BrushAttrs = std::vector<std::pair<const char*, const char*>>;

Pass runPass(Layout layout, SmartPtr<Image> source, const QvTesting::LayoutSettings& more,
             const BrushAttrs& brushAttrs) {
    QvTesting::LayoutSettings settings = {{"OutputPDL", "PS"}};
    float width = kLetterW, height = kLetterH;
    switch (layout) {
    case Layout::TwoUp:
        settings.push_back({"Nin1PagesPerSheet", "2"});
        width = 5000;
        break;
    case Layout::FourUp:
        settings.push_back({"Nin1PagesPerSheet", "4"});
        break;
    case Layout::BookletWithoutMargins:
        for (const char* side :
             {"CustomMarginLeft", "CustomMarginRight", "CustomMarginTop", "CustomMarginBottom"})
            settings.push_back({side, "-4233.333"});
        settings.push_back({"CustomMargin", "CustomMargin"});
        [[fallthrough]];
    case Layout::Booklet:
        settings.push_back({"_2SidePrinting", "Booklet"});
        settings.push_back({"PaperSize", "A4"});
        width = kA4Width;
        height = kA4Height;
        break;
    }
    for (const auto& setting : more)
        settings.push_back(setting);
    Pass pass{imageBrush(source), source};
    for (const auto& [name, value] : brushAttrs)
        pass.brush->setAttr(name, Dom::Attribute(value));
    Page page = testPage(width, height, {}, 0);
    page->addChild(filledBy("picture", SmartPtr<Dom::INode>(pass.brush.get())));
    auto run = [&](auto& filter) {
        filter.run(page);
        filter.endDocument();
    };
    if (layout == Layout::TwoUp || layout == Layout::FourUp) {
        OneSubfilter<SubfilterPageLayoutNup> nup(settings);
        run(nup);
    } else {
        OneSubfilter<SubfilterPageLayout_Booklet> booklet(settings);
        run(booklet);
    }
    return pass;
}

TEST(ImageDownsamplingTest, ShrunkenPagesOfPostScriptJobsCarryTheirImagesAtTheResolutionTheyShow) {
    const Bytes rgb600 = noise(600 * 600 * 3, 1);
    const Bytes rgb1000 = noise(1000 * 1000 * 3, 2);
    auto rgb = [&](int32_t size) { return rasterImage(size, size, RGB, size == 600 ? rgb600 : rgb1000); };
    struct Case {
        const char* name;
        Layout layout;
        std::function<SmartPtr<Image>()> image;
        QvTesting::LayoutSettings settings;
        BrushAttrs brush;
        int32_t reduced; // the side of the new square image; 0: the brush is left as it was
        Rect viewBox;    // the brush's view box afterwards
    };
    const char* kBox600 = "10,20,600,600";
    const BrushAttrs box600 = {{"Viewbox", kBox600}, {"Viewport", kBox600}};
    const BrushAttrs box1000 = {{"Viewbox", "0,0,1000,1000"}, {"Viewport", "0,0,1000,1000"}};
    const Rect kept600(10, 20, 600, 600), kept1000(0, 0, 1000, 1000), halved(5, 10, 300, 300);
    const Case cases[] = {
        {"a 600 x 600 image on a page at 0.5",
         Layout::TwoUp,
         [&] { return rgb(600); },
         {},
         box600,
         300,
         halved},
        {"A4 booklet pages at 0.678564",
         Layout::Booklet,
         [&] { return rgb(1000); },
         {},
         box1000,
         678,
         Rect(0, 0, 678.564f, 678.564f)},
        {"A4 booklet pages without margins, at 0.70707",
         Layout::BookletWithoutMargins,
         [&] { return rgb(1000); },
         {},
         box1000,
         707,
         Rect(0, 0, 707.07f, 707.07f)},
        {"a grey image",
         Layout::TwoUp,
         [] { return rasterImage(600, 600, Gray, noise(600 * 600, 3)); },
         {},
         box600,
         300,
         halved},
        {"a CMYK image",
         Layout::TwoUp,
         [] { return rasterImage(600, 600, CMYK, noise(600 * 600 * 4, 4)); },
         {},
         box600,
         300,
         halved},
        {"an RGBA image drawn as a mask colour",
         Layout::TwoUp,
         [] { return rasterImage(600, 600, RGBA, noise(600 * 600 * 4, 5)); },
         {},
         {{"Viewbox", kBox600}, {"Viewport", kBox600}, {"FillGDIRop4", "47288"}},
         300,
         halved},
        {"an indexed image",
         Layout::TwoUp,
         [] {
             return SmartPtr<Image>(
                 QvTesting::rasterOf(600, 600, 1, 8, RGB, Bytes(600 * 600, 1), {0, 0, 0, 255, 255, 255}, 3)
                     .get());
         },
         {},
         box600,
         0,
         kept600},
        {"a 16-bit image",
         Layout::TwoUp,
         [] { return rasterImage(600, 600, RGB, noise(600 * 600 * 6, 6), 16); },
         {},
         box600,
         0,
         kept600},
        {"an RGBA image drawn otherwise",
         Layout::TwoUp,
         [] { return rasterImage(600, 600, RGBA, noise(600 * 600 * 4, 5)); },
         {},
         box600,
         0,
         kept600},
        {"a BGRA image drawn as a mask colour",
         Layout::TwoUp,
         [] { return rasterImage(600, 600, BGRA, noise(600 * 600 * 4, 5)); },
         {},
         {{"Viewbox", kBox600}, {"Viewport", kBox600}, {"FillGDIRop4", "47288"}},
         0,
         kept600},
        {"a grey image with alpha",
         Layout::TwoUp,
         [] { return rasterImage(600, 600, GrayAlpha, noise(600 * 600 * 2, 5)); },
         {},
         box600,
         0,
         kept600},
        {"an image drawn at twice its size (f = 1)",
         Layout::TwoUp,
         [&] { return rgb(600); },
         {},
         {{"Viewbox", kBox600}, {"Viewport", "0,0,1200,1200"}},
         0,
         kept600},
        {"an image that would be less than a pixel wide",
         Layout::TwoUp,
         [] { return rasterImage(1, 600, RGB, noise(600 * 3, 8)); },
         {},
         box600,
         0,
         kept600},
        {"a view box without width",
         Layout::TwoUp,
         [&] { return rgb(600); },
         {},
         {{"Viewbox", "0,0,0,600"}, {"Viewport", kBox600}},
         0,
         Rect(0, 0, 0, 600)},
        {"a viewport without height",
         Layout::TwoUp,
         [&] { return rgb(600); },
         {},
         {{"Viewbox", kBox600}, {"Viewport", "0,0,600,0"}},
         0,
         kept600},
        {"a source store that ends early in an n-up job",
         Layout::TwoUp,
         [&] { return rasterImage(600, 600, RGB, Bytes(rgb600.begin(), rgb600.end() - 600)); },
         {},
         box600,
         0,
         kept600},
        {"a source store that ends early in a booklet",
         Layout::Booklet,
         [&] { return rasterImage(1000, 1000, RGB, Bytes(rgb1000.begin(), rgb1000.end() - 1000)); },
         {},
         box1000,
         0,
         kept1000},
        {"PCL output, n-up",
         Layout::TwoUp,
         [&] { return rgb(600); },
         {{"OutputPDL", "PCL"}},
         box600,
         0,
         kept600},
        {"lower-case ps output, n-up",
         Layout::TwoUp,
         [&] { return rgb(600); },
         {{"OutputPDL", "ps"}},
         box600,
         0,
         kept600},
        {"PCL output, booklet",
         Layout::Booklet,
         [&] { return rgb(1000); },
         {{"OutputPDL", "PCL"}},
         box1000,
         0,
         kept1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pass pass = runPass(c.layout, c.image(), c.settings, c.brush);
        SmartPtr<Image> now = imageOf(pass.brush);
        const Rect box = pass.brush->getViewBox();
        EXPECT_NEAR(box.x, c.viewBox.x, 0.01);
        EXPECT_NEAR(box.y, c.viewBox.y, 0.01);
        EXPECT_NEAR(box.width, c.viewBox.width, 0.01);
        EXPECT_NEAR(box.height, c.viewBox.height, 0.01);
        if (c.reduced == 0) {
            EXPECT_EQ(now.get(), pass.source.get());
            continue;
        }
        ASSERT_NE(now.get(), pass.source.get());
        SmartPtr<RawImage> raw(now);
        ASSERT_TRUE(raw);
        EXPECT_EQ(raw->getWidth(), c.reduced);
        EXPECT_EQ(raw->getHeight(), c.reduced);
        EXPECT_EQ(raw->getColourMode(), pass.source->getColourMode());
        EXPECT_EQ(raw->getId(), pass.source->getId());
        // Packed rows of the components each: a grey image one byte a pixel.
        EXPECT_EQ(raw->getData()->size(),
                  raw->getHeaderOffset() + size_t(c.reduced * c.reduced * pass.source->getComponents()));
    }
}

// A coverage ramp: a 256 x 256 RGBA image of 16 x 16 blocks, block n (in row order) holding n
// pixels of the mask colour, opaque, and the rest transparent black.
const uint8_t kMask[3] = {200, 100, 50};

Bytes coverageRamp() {
    Bytes rows(256 * 256 * 4, 0);
    for (int n = 0; n < 256; ++n)
        for (int k = 0; k < n; ++k) {
            const int x = (n % 16) * 16 + k % 16, y = (n / 16) * 16 + k / 16;
            uint8_t* p = &rows[size_t((y * 256 + x) * 4)];
            p[0] = kMask[0], p[1] = kMask[1], p[2] = kMask[2], p[3] = 255;
        }
    return rows;
}

TEST(ImageDownsamplingTest, AMaskColourKeepsAReducedPixelOnlyWhereItCoversTheThresholdOfItsArea) {
    struct Case {
        const char* name;
        Layout layout;
        const char* viewport; // drawn so that the image is reduced 16 : 1
        int threshold;        // blocks of fewer mask pixels become 0
    };
    const Case cases[] = {
        {"4-up, 35/256", Layout::FourUp, "0,0,43,43", 35},
        {"booklet, 59/256", Layout::Booklet, "0,0,24,24", 59},
        {"2-up, 59/256", Layout::TwoUp, "0,0,33,33", 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pass pass =
            runPass(c.layout, rasterImage(256, 256, RGBA, coverageRamp()), {},
                    {{"Viewbox", "0,0,256,256"}, {"Viewport", c.viewport}, {"FillGDIRop4", "47288"}});
        SmartPtr<Image> reduced = imageOf(pass.brush);
        ASSERT_EQ(reduced->getWidth(), 16);
        ASSERT_EQ(reduced->getHeight(), 16);
        const Bytes pixels = QvTesting::rowsOf(reduced);
        for (int n = 0; n < 256; ++n) {
            const uint8_t* p = &pixels[size_t(n * 4)];
            const Bytes got(p, p + 4);
            const Bytes expected =
                n < c.threshold ? Bytes{0, 0, 0, 0} : Bytes{kMask[0], kMask[1], kMask[2], 255};
            EXPECT_EQ(got, expected) << "block " << n;
        }
    }
}


size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// Two pages of 5000 x 6600, each with a 600 x 600 image, through the driver's subfilters in
// their order: the sheet the writer gets holds both images as 300 x 300 raw images (their
// serialised ".rim" header: magic, data offset 40, width and height 300, three components of 8
// bits) with view boxes halved.
TEST(ImageDownsamplingTest, APostScriptTwoUpJobThroughTheLibraryPrintsItsImagesReduced) {
    const Bytes rows = noise(600 * 600 * 3, 9);
    QvTesting::LayoutJob job;
    job.pages = 2;
    job.settings = {{"Nin1PagesPerSheet", "2"}, {"OutputPDL", "PS"}};
    job.writer = QvTesting::LayoutWriter::Pages;
    job.page = [&](int) {
        Page page = testPage(5000, kLetterH, {}, 0);
        SmartPtr<Dom::ImageBrush> brush = imageBrush(rasterImage(600, 600, RGB, rows));
        brush->setAttr("Viewbox", Dom::Attribute("10,20,600,600"));
        brush->setAttr("Viewport", Dom::Attribute("10,20,600,600"));
        page->addChild(filledBy("picture", SmartPtr<Dom::INode>(brush.get())));
        return page;
    };
    const QvTesting::LayoutJobOutput out = QvTesting::runLayoutJob(job);
    ASSERT_EQ(out.pages.size(), 1u);
    const std::string& sheet = out.pages[0].text;
    EXPECT_EQ(occurrences(sheet, "Viewbox=\"[RECT]5, 10, 300, 300\""), 2u);
    EXPECT_EQ(occurrences(sheet, "1B524157280000002C0100002C0100000300000008000000"), 2u);

    job.settings = {{"Nin1PagesPerSheet", "2"}, {"OutputPDL", "PCL"}};
    const std::string pcl = QvTesting::runLayoutJob(job).pages.at(0).text;
    EXPECT_EQ(occurrences(pcl, "Viewbox=\"[STRING]10,20,600,600\""), 2u);
}

} // namespace
