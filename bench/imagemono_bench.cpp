// Image mono over a 12-megapixel RGB JPEG shown on each of 10 pages of a black-and-white job:
// with "morwick.discardcontrol.pagesbeforediscard" 10 the grey image is made once and served to
// the other nine pages, with 0 it is made for every page. The one conversion (decoding the
// JPEG and greying its pixels) is set against libjpeg-turbo decoding the same file straight
// to grey in the same run (goal: within 1.5x) and against its decoding to RGB, which the
// conversion starts from; and a page served from the kept image against one conversion.
#include "colour/SubfilterImageMono.h"

#include "bench/support/RatioReporter.h"
#include "core/BackingStore.h"
#include "dom/ImageBrush.h"
#include "dom/JobNode.h"
#include "dom/NodeFactory.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "properties/PropertyValue.h"
#include "resources/JpegImage.h"
#include "testing/Pictures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <jpeglib.h>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

constexpr uint32_t kWidth = 4000, kHeight = 3000;

// A smooth 12-megapixel photograph-like picture, encoded once.
const std::string& photo() {
    static const std::string file = [] {
        QvTesting::Picture p{kWidth, kHeight, 3, {}};
        p.pixels.resize(size_t(kWidth) * kHeight * 3);
        for (uint32_t y = 0; y < kHeight; ++y)
            for (uint32_t x = 0; x < kWidth; ++x) {
                uint8_t* px = &p.pixels[(size_t(y) * kWidth + x) * 3];
                px[0] = static_cast<uint8_t>(x * 255 / kWidth);
                px[1] = static_cast<uint8_t>(y * 255 / kHeight);
                px[2] = static_cast<uint8_t>((x + y) / 28);
            }
        return QvTesting::encodeJpeg(p, 90);
    }();
    return file;
}

SmartPtr<Image> photoResource() {
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    store->write(photo().data(), photo().size());
    return SmartPtr<Image>(new JpegImage("photo.jpg", store));
}

SmartPtr<Dom::INode> node(const std::string& name) {
    return Dom::NodeFactory::getInstance()->createNodeInstance(name);
}

// A page whose one path is filled by the image.
SmartPtr<PageElementCache> pageShowing(const SmartPtr<Image>& image) {
    SmartPtr<Dom::ImageBrush> brush = node("ImageBrush");
    brush->setImageResource(SmartPtr<Resource>(image));
    SmartPtr<Dom::INode> fill = node("Path.Fill");
    fill->addChild(SmartPtr<Dom::INode>(brush));
    SmartPtr<Dom::INode> path = node("Path");
    path->addChild(fill);
    SmartPtr<Dom::INode> page = node("FixedPage");
    page->addChild(path);
    return SmartPtr<PageElementCache>(new PageElementCache(page));
}

// `pages` pages of one document through a new image mono of a black-and-white job keeping its
// images for `keep` pages; the resource and the pages are made with the clock stopped.
void runPages(benchmark::State& state, int pages, int keep) {
    for (auto _ : state) {
        state.PauseTiming();
        SmartPtr<Controller> controller(new Controller(false));
        SmartPtr<Dom::JobNode> job = node("Job");
        job->setProperty("Color", PropertyValue("Black-White"), false);
        job->setProperty("morwick.discardcontrol.pagesbeforediscard", PropertyValue(std::to_string(keep)),
                         false);
        controller->startNode(job);
        SmartPtr<SubfilterImageMono> mono(new SubfilterImageMono(controller));
        controller->appendFilter(SmartPtr<SubfilterCore>(mono.get()));
        const SmartPtr<Image> image = photoResource();
        std::vector<SmartPtr<PageElementCache>> caches;
        for (int n = 0; n < pages; ++n)
            caches.push_back(pageShowing(image));
        state.ResumeTiming();
        for (const SmartPtr<PageElementCache>& cache : caches)
            mono->processPage(cache);
        state.PauseTiming();
        mono->getOutputBuffer().clear();
        caches.clear();
        controller->clearPipeline();
        state.ResumeTiming();
    }
}

void OnePage(benchmark::State& state) {
    runPages(state, 1, 10);
}
void TenPagesKept(benchmark::State& state) {
    runPages(state, 10, 10);
}
void TenPagesNotKept(benchmark::State& state) {
    runPages(state, 10, 0);
}

// A page served from the kept grey image: the image converted once before the clock starts,
// then each timed page asks for it again.
void PageFromKeptImage(benchmark::State& state) {
    SmartPtr<Controller> controller(new Controller(false));
    SmartPtr<Dom::JobNode> job = node("Job");
    job->setProperty("Color", PropertyValue("Black-White"), false);
    job->setProperty("morwick.discardcontrol.pagesbeforediscard", PropertyValue("10"), false);
    controller->startNode(job);
    SmartPtr<SubfilterImageMono> mono(new SubfilterImageMono(controller));
    controller->appendFilter(SmartPtr<SubfilterCore>(mono.get()));
    const SmartPtr<Image> image = photoResource();
    mono->processPage(pageShowing(image));
    for (auto _ : state) {
        state.PauseTiming();
        SmartPtr<PageElementCache> cache = pageShowing(image);
        mono->getOutputBuffer().clear();
        state.ResumeTiming();
        mono->processPage(cache);
    }
    mono->getOutputBuffer().clear();
    controller->clearPipeline();
}

// libjpeg-turbo's decoder asked for `space`, over the file in memory.
void libjpegTo(benchmark::State& state, J_COLOR_SPACE space, int components) {
    const std::string& file = photo();
    for (auto _ : state) {
        jpeg_decompress_struct info;
        jpeg_error_mgr errors;
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file.data()), file.size());
        jpeg_read_header(&info, TRUE);
        info.out_color_space = space;
        jpeg_start_decompress(&info);
        const size_t stride = size_t(info.output_width) * size_t(components);
        std::vector<uint8_t> pixels(stride * info.output_height);
        while (info.output_scanline < info.output_height) {
            JSAMPROW at = pixels.data() + size_t(info.output_scanline) * stride;
            jpeg_read_scanlines(&info, &at, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.data());
    }
}

void LibjpegToGrey(benchmark::State& state) {
    libjpegTo(state, JCS_GRAYSCALE, 1);
}
// The decoding the conversion starts from, the colour pixels greyed after.
void LibjpegToRgb(benchmark::State& state) {
    libjpegTo(state, JCS_RGB, 3);
}

} // namespace

BENCHMARK(OnePage)->Unit(benchmark::kMillisecond);
BENCHMARK(TenPagesKept)->Unit(benchmark::kMillisecond);
BENCHMARK(TenPagesNotKept)->Unit(benchmark::kMillisecond);
BENCHMARK(PageFromKeptImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(LibjpegToGrey)->Unit(benchmark::kMillisecond);
BENCHMARK(LibjpegToRgb)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        std::printf("\nRatios:\n");
        r.printRatio("  one conversion / libjpeg-turbo decoding to grey (goal 1.5)", "OnePage",
                     "LibjpegToGrey");
        r.printRatio("  libjpeg-turbo decoding to RGB / to grey (the floor of greying decoded colours)",
                     "LibjpegToRgb", "LibjpegToGrey");
        r.printRatio("  one conversion / libjpeg-turbo decoding to RGB", "OnePage", "LibjpegToRgb");
        r.printRatio("  ten pages, kept / one page (one conversion: about 1)", "TenPagesKept", "OnePage");
        r.printRatio("  ten pages, not kept / one page (ten conversions)", "TenPagesNotKept", "OnePage");
        if (r.time("PageFromKeptImage") > 0)
            std::printf("  a page served from the kept image: %.2f us\n", r.time("PageFromKeptImage"));
    });
}
