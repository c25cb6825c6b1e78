// The enhanced pattern's image of an A4 page at 600 dpi, built from the generator's data file as
// each page reads it afresh (grey with alpha), against reading the same file and expanding its
// bits into the same pixels in a plain loop (goal: within 1.5x).
#include "secpattern/SubfilterHSPEnhanced.h"

#include "bench/support/RatioReporter.h"
#include "dom/NodeFactory.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "qvplatform/Paths.h"
#include "testing/LayoutSample.h"
#include "testing/PlatformRoot.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

// The constructor spells this folder again as a wide literal and creates it on the host, while the
// job's orvelle.driver.path setting takes this one. The two must change together, or the job
// points at a folder without the files laid out there.
const char* const kFolder = "C:\\Program Files\\Orvelle Pattern Driver";

// A filter that ran the generator's stand-in for one A4 page and holds its data file.
struct Generated {
    // Declared ahead of the filter that is built from it, so the filter member is released first.
    SmartPtr<Controller> controller{new Controller(false)};
    SmartPtr<SubfilterHSPEnhanced> filter;
    Generated() {
        const std::string host = QvPlatform::Paths::toHost(L"C:\\Program Files\\Orvelle Pattern Driver");
        std::filesystem::create_directories(host);
        std::filesystem::create_directories(
            QvPlatform::Paths::toHost(L"C:\\Users\\user\\AppData\\Local\\Orvelle"));
        // create_symlink throws when the name already exists, so a link left in the folder is kept
        // as it is.
        if (!std::filesystem::is_symlink(host + "/Qd6ulurvex.exe"))
            std::filesystem::create_symlink(QvTesting::binDir() + "/../bin/lurvex_standin",
                                            host + "/Qd6ulurvex.exe");
        // Opening the stream is enough to create the file, so both libraries exist by name but are
        // empty.
        for (const char* library : {"/Qd6utallowmark.dll", "/Qd6ueffect.dll"})
            std::ofstream(host + library).flush();
        QvTesting::openLayoutJob(*controller,
                                 {{"HspOn", "On"},
                                  {"HspSelectedPattern", "HSPENHANCED"},
                                  {"orvelle.defaultdpi.value", "600"},
                                  {"orvelle.driver.path", kFolder},
                                  {"orvelle.ui.archive.prefix", "Qd6u"},
                                  {"orvelle.user.path", "C:\\Users\\user\\AppData\\Local\\Orvelle"},
                                  {"MFPSerialNo", "SN-1"},
                                  {"JobName", "bench"}});
        controller->startNode(Dom::NodeFactory::getInstance()->createNodeInstance("Document"));
        filter = new SubfilterHSPEnhanced(controller);
        controller->appendFilter(SmartPtr<SubfilterCore>(filter.get()));
        SmartPtr<Dom::INode> node = Dom::NodeFactory::getInstance()->createNodeInstance("FixedPage");
        auto* page = dynamic_cast<Dom::FixedPage*>(node.get());
        // A4 at 600 dpi: 210 mm / 25.4 * 600 is about 4960 and 297 mm / 25.4 * 600 about 7016.
        // PlainLoop repeats both numbers and has to follow a change here.
        page->setWidth(4960);
        page->setHeight(7016);
        page->setScopeParent(SmartPtr<Dom::ScopeNode>(controller->getDocument().get()));
        filter->processPage(SmartPtr<PageElementCache>(new PageElementCache(SmartPtr<Dom::FixedPage>(page))));
    }
    // Runs before the members are released, so the controller and the filter both still exist
    // while the pipeline is cleared.
    ~Generated() { controller->clearPipeline(); }
};

Generated& generated() {
    // Built on the first call and shared by both benchmarks. Each calls it before its timed loop,
    // so the setup is never measured, and either can run alone.
    static Generated g;
    return g;
}

void PatternBrushPerPage(benchmark::State& state) {
    Generated& g = generated();
    for (auto _ : state) {
        SmartPtr<Dom::ImageBrush> brush = g.filter->loadEnhancedPatternBrush();
        if (!brush)
            state.SkipWithError("no pattern");
        benchmark::DoNotOptimize(brush.get());
    }
}

void PlainLoop(benchmark::State& state) {
    const std::string path = QvPlatform::Paths::toHost(generated().filter->dataFile());
    for (auto _ : state) {
        // Opened and read inside the loop so that the file access counts in the reference time
        // too.
        std::ifstream in(path, std::ios::binary);
        const std::string file{std::istreambuf_iterator<char>(in), {}};
        const uint32_t width = 4960, height = 7016, rowBytes = (width + 7) / 8;
        std::vector<unsigned char> pixels(size_t(width) * height * 2);
        // Skips the first 20 bytes, then takes 7016 rows of 4960 / 8 = 620 bytes, 4,349,920 bytes
        // in all.
        const unsigned char* bits = reinterpret_cast<const unsigned char*>(file.data()) + 20;
        unsigned char* at = pixels.data();
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                // The highest bit is the leftmost pixel: x = 10 reads byte 1 of the row shifted
                // right by 5. A set bit gives grey 255 with alpha 0, a clear one grey 0 with alpha
                // 255.
                const bool paper = (bits[size_t(y) * rowBytes + x / 8] >> (7 - x % 8)) & 1;
                *at++ = paper ? 255 : 0;
                *at++ = paper ? 0 : 255;
            }
        benchmark::DoNotOptimize(pixels.data());
    }
}

} // namespace

BENCHMARK(PatternBrushPerPage)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoop)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        std::printf("\nRatios:\n");
        r.printRatio("  the pattern brush of a page / plain loop (goal 1.5)", "PatternBrushPerPage",
                     "PlainLoop");
    });
}
