// The watermark assistant's renderer against FreeType itself: the outline of a short text and of
// a 1,000-byte one (which takes the ANSI calls), each written as path text into a result file,
// against FT_Outline_Decompose of the same glyphs written as the same path text into a file.
#include "programs/wmassist/WatermarkOutline.h"

#include "bench/support/RatioReporter.h"
#include "testing/FreeTypeText.h"
#include "testing/PlatformRoot.h"

#include "core/LittleEndian.h"
#include "core/WatermarkOutlineRequest.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace Request = Qvist::WatermarkOutlineRequest;
namespace LE = Qvist::LittleEndian;

// A point is 1/72 inch, so 48 * 600 / 72 gives 400 pixels. FreeType is given the pixels and the
// renderer the points, so the three must change together.
constexpr int kPoints = 48, kDpi = 600, kPixels = 400; // 48 points at 600 dpi

// Repeats a 13-character phrase and cuts it to length: 5 gives "CONFI", and 1000 takes 77 copies
// (1001 characters) less the last one.
std::string textOf(int64_t size) {
    std::string text;
    while (text.size() < static_cast<size_t>(size))
        text += "CONFIDENTIAL ";
    return text.substr(0, static_cast<size_t>(size));
}

// The block starts as zeros, which end both the 11-character face name and the text. The text is
// copied without a length check, so it must fit, with its ending zero, in the room after kText.
std::vector<uint8_t> requestOf(const std::string& text) {
    std::vector<uint8_t> r(Request::kSize, 0);
    LE::storeI32(&r[Request::kPointSize], kPoints);
    LE::storeI32(&r[Request::kResolution], kDpi);
    std::memcpy(&r[Request::kFace], "DejaVu Sans", 11);
    std::memcpy(&r[Request::kText], text.data(), text.size());
    LE::storeFloat(&r[Request::kX], 2480);
    LE::storeFloat(&r[Request::kY], 3508);
    LE::storeI32(&r[Request::kHorizontal], 6);
    LE::storeI32(&r[Request::kVertical], 24);
    return r;
}

struct Setup {
    // Built before the constructor's body, which creates the folder that C:\out stands for.
    QvTesting::PlatformRoot platform;
    Setup() { std::filesystem::create_directories(platform.path() + "/drive_c/out"); }
};

// One platform root serves both benchmarks and lasts until exit.
Setup& setup() {
    static Setup s;
    return s;
}

void BM_RenderOutline(benchmark::State& state) {
    // Called for its effect: the output folder must exist before the renderer writes there.
    setup();
    const std::vector<uint8_t> request = requestOf(textOf(state.range(0)));
    for (auto _ : state)
        if (!Qvist::Wmassist::renderOutline(request.data(), L"C:\\out\\WMMEM1"))
            state.SkipWithError("the renderer failed");
}

void BM_FreeTypeDecompose(benchmark::State& state) {
    // In the same folder as the renderer's result, so both sides write to the same file system.
    const std::string path = setup().platform.path() + "/drive_c/out/reference.tmp";
    const std::string text = textOf(state.range(0));
    // Widens each byte to one character, which is right because the text is plain ASCII.
    const std::u32string units(text.begin(), text.end());
    // Opened outside the loop, so loading the font is not part of the time.
    const QvTesting::FreeTypeText face("DejaVu Sans", kPixels);
    for (auto _ : state) {
        const std::string outline = face.pathText(units, 0, 0);
        // The file is a four-byte little-endian length followed by the path text; 300 bytes of
        // text would start with 2C 01 00 00.
        uint8_t length[4];
        LE::storeU32(length, static_cast<uint32_t>(outline.size()));
        // Each pass rewrites the file from empty. The stream closes at the end of the loop body,
        // so flushing it is timed.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(length), 4);
        out.write(outline.data(), static_cast<std::streamsize>(outline.size()));
    }
}

} // namespace

// The arguments are text lengths in bytes and end up in the names that main looks up, such as
// "BM_RenderOutline/5".
BENCHMARK(BM_RenderOutline)->Arg(5)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeTypeDecompose)->Arg(5)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("short text, renderer / FreeType (goal within 4)", "BM_RenderOutline/5",
                     "BM_FreeTypeDecompose/5");
        r.printRatio("1,000 bytes, renderer / FreeType (goal within 4)", "BM_RenderOutline/1000",
                     "BM_FreeTypeDecompose/1000");
    });
}
