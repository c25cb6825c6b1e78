// The hidden security pattern's layout of three lines over an A4 page at 600 dpi: the outlines
// placed, repeated over the page and turned, against a plain loop that writes the same output
// into new arrays: every point moved and turned, and each segment's kind and point count, which
// the layout's path holds too (goal: within 3x, from the same outlines already read). Reading
// the outline program's results is measured beside it, and the program's start for one line apart,
// through the stand-in.
#include "secpattern/HspTextOutline.h"
#include "secpattern/SubfilterHsp.h"

#include "bench/support/PairedRounds.h"
#include "bench/support/RatioReporter.h"
#include "core/Rect.h"
#include "dom/NodeFactory.h"
#include "dom/Path.h"
#include "pipeline/Controller.h"
#include "testing/LayoutSample.h"
#include "testing/PlatformRoot.h"
#include "qvplatform/Paths.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

constexpr float kW = 4960, kH = 7016;
const char* const kFolder = "C:\\Program Files\\Orvelle Pattern Driver";

// A result of the outline program: the extent and an outline of 40 letter-like figures.
std::string fixedResult(int letters, float width) {
    std::string path = "F 1 ";
    for (int k = 0; k < letters; ++k) {
        const float x = float(k) * width / float(letters);
        path += "M " + std::to_string(x) + ",0 L " + std::to_string(x + 20) + ",0 " + std::to_string(x + 20) +
                ",90 " + std::to_string(x) + ",90 Z ";
    }
    const std::string extent = "0,0," + std::to_string(width) + ",100";
    auto count = [](size_t n) {
        std::string word(8, '\0');
        for (int i = 0; i < 8; ++i)
            word[i] = char(n >> (8 * i));
        return word;
    };
    return count(extent.size()) + extent + count(path.size()) + path;
}

struct Lines {
    std::array<Path, 3> outlines;
    std::array<Rect, 3> extents;
};

// The three lines' results, made once: the benchmarks time reading them, not making them.
const std::array<std::string, 3>& fixedResults() {
    static const std::array<std::string, 3> results = {fixedResult(8, 600), fixedResult(12, 900),
                                                        fixedResult(16, 450)};
    return results;
}

Lines readLines() {
    Lines lines;
    for (size_t k = 0; k < 3; ++k) {
        std::string extent, outline;
        Stock::readHspOutlineResult(fixedResults()[k], extent, outline);
        lines.outlines[k] = Path(outline);
        lines.extents[k] = Rect(extent);
    }
    return lines;
}

Path layoutOf(const Lines& lines) {
    const Rect block(0, 0, 900, 300);
    Path layout;
    for (size_t k = 0; k < 3; ++k) {
        Path line(lines.outlines[k]);
        line +=
            SubfilterHsp::positionTextLine("Center", kW, kH, block, lines.extents[k], float(k) * 100, 600);
        layout += line;
    }
    Path repeated = SubfilterHsp::repeatLayout(layout, block.width, block.height, kW, kH);
    SubfilterHsp::rotateLayout(repeated, 30, kW, kH);
    return repeated;
}

// The layout alone, from outlines already read.
void HspLayoutOnly(benchmark::State& state) {
    const Lines lines = readLines();
    for (auto _ : state) {
        const Path layout = layoutOf(lines);
        benchmark::DoNotOptimize(layout.size());
    }
}

void HspLayout(benchmark::State& state) {
    size_t points = 0;
    for (auto _ : state) {
        const Path layout = layoutOf(readLines());
        points = layout.getPointCount();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = double(points);
}

// What a path of the layout holds for each segment besides its points.
struct SegmentRecord {
    int32_t kind;
    uint32_t count;
};

// The plain loop's input: the outlines' points and segments, and how many copies the layout makes.
struct PlainSource {
    std::vector<Point> points;
    std::vector<SegmentRecord> segments;
    size_t copies = 0;
};

PlainSource plainSource(const Lines& lines) {
    PlainSource source;
    for (const Path& outline : lines.outlines)
        for (const auto& s : outline) {
            source.segments.push_back({int32_t(s.getType()), uint32_t(s.size())});
            for (const Point& p : s)
                source.points.push_back(p);
        }
    source.copies = layoutOf(lines).getPointCount() / source.points.size();
    return source;
}

// The same output written plainly into new arrays: each copy's points moved and turned, and its
// segments' kinds and point counts.
struct PlainOutput {
    std::vector<float> coordinates;
    std::vector<SegmentRecord> segments;
};

PlainOutput plainLoop(const PlainSource& source) {
    PlainOutput out;
    out.coordinates.reserve(source.copies * source.points.size() * 2);
    out.segments.reserve(source.copies * source.segments.size());
    const float c = 0.866f, s = -0.5f;
    for (size_t k = 0; k < source.copies; ++k) {
        const float dx = float(k % 81) * 990, dy = float(k / 81) * 375;
        out.segments.insert(out.segments.end(), source.segments.begin(), source.segments.end());
        for (const Point& p : source.points) {
            const float x = p.x + dx - kW / 2, y = p.y + dy - kH / 2;
            out.coordinates.push_back(x * c - y * s + kW / 2);
            out.coordinates.push_back(x * s + y * c + kH / 2);
        }
    }
    return out;
}

void PlainLoop(benchmark::State& state) {
    const PlainSource source = plainSource(readLines());
    for (auto _ : state) {
        const PlainOutput out = plainLoop(source);
        benchmark::DoNotOptimize(out.coordinates.data());
        benchmark::DoNotOptimize(out.segments.data());
    }
}

// Both from the same outlines already read, in alternating rounds of kRoundLayouts layouts.
constexpr int kRoundLayouts = 20;
QvBench::PairedRounds& layoutRounds() {
    static QvBench::PairedRounds rounds;
    return rounds;
}

void LayoutAndPlainLoopInRounds(benchmark::State& state) {
    const Lines lines = readLines();
    const PlainSource source = plainSource(lines);
    for (auto _ : state)
        layoutRounds().round(
            [&] {
                for (int i = 0; i < kRoundLayouts; ++i) {
                    const Path layout = layoutOf(lines);
                    benchmark::DoNotOptimize(layout.size());
                }
            },
            [&] {
                for (int i = 0; i < kRoundLayouts; ++i) {
                    const PlainOutput out = plainLoop(source);
                    benchmark::DoNotOptimize(out.coordinates.data());
                }
            });
}

// One line through the outline program's stand-in: its start, the exchange and the drawing.
void ProgramStartPerLine(benchmark::State& state) {
    const std::string host = QvPlatform::Paths::toHost(L"C:\\Program Files\\Orvelle Pattern Driver");
    std::filesystem::create_directories(host);
    if (!std::filesystem::is_symlink(host + "/Qd6uHSP.exe"))
        std::filesystem::create_symlink(QvTesting::binDir() + "/../bin/hspoutline_standin",
                                        host + "/Qd6uHSP.exe");
    SmartPtr<Controller> controller(new Controller(false));
    QvTesting::openLayoutJob(*controller,
                             {{"orvelle.pdlwriter.path", kFolder}, {"orvelle.ui.archive.prefix", "Qd6u"}});
    SmartPtr<SubfilterHsp> filter(new SubfilterHsp(controller));
    controller->appendFilter(SmartPtr<SubfilterCore>(filter.get()));
    for (auto _ : state) {
        Rect extent;
        if (!Stock::requestTextOutline(*filter, "COPY",
                                       FontStyleInfo("DejaVu Sans", 24, FontStyleInfo::Regular),
                                       DrawingInfo(4960, 7016, 600, 0, 0, 0), extent))
            state.SkipWithError("the outline program gave no outline");
    }
    controller->clearPipeline();
}

} // namespace

BENCHMARK(HspLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(HspLayoutOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(LayoutAndPlainLoopInRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(ProgramStartPerLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        std::printf("\nRatios:\n");
        r.printRatio("  the layout from outlines already read / plain loop (goal 3)", "HspLayoutOnly", "PlainLoop");
        r.printRatio("  reading the three results and the layout / plain loop", "HspLayout", "PlainLoop");
        layoutRounds().print("  the layout / plain loop (goal 3)");
        std::printf("  one outline program start per line: %.1f ms\n",
                    r.time("ProgramStartPerLine/iterations:20/real_time"));
    });
}
