// convert2ttf of a CFF OpenType font (855 glyphs) against the font library alone opening the
// same font, loading every glyph unscaled and decomposing its outline, reported as the ratio of
// their times (the goal is within 3).
#include "core/BackingStore.h"
#include "resources/ttf/Convert2Ttf.h"

#include "bench/support/RatioReporter.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace Qvist;

namespace {

// Read once, on the first call. A file that can't be opened yields an empty string here, and the
// failure only shows in the benchmarks. The static string also outlives every face opened on it,
// which FT_New_Memory_Face needs because it doesn't copy the bytes.
const std::string& cffFont() {
    static const std::string bytes = [] {
        std::ifstream in("/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

SmartPtr<BackingStore> storeOf(const std::string& bytes) {
    SmartPtr<BackingStore> store(new BackingStore());
    store->write(bytes.data(), bytes.size());
    // Writing leaves the position at the end, so the store is rewound for its reader.
    store->seekStart(0);
    return store;
}

void BM_convert2ttf(benchmark::State& state) {
    SmartPtr<BackingStore> font = storeOf(cffFont());
    for (auto _ : state) {
        // The input store is reused across passes, but each gets a new output, so no pass appends
        // to an earlier result.
        SmartPtr<BackingStore> out(new BackingStore());
        if (!Convert2Ttf::convert2ttf(font, out, 1024))
            state.SkipWithError("the font did not convert");
        benchmark::DoNotOptimize(out->size());
    }
}

int count(const FT_Vector*, void* user) {
    ++*static_cast<long*>(user);
    // A nonzero return would make FT_Outline_Decompose stop early.
    return 0;
}
int count2(const FT_Vector*, const FT_Vector*, void* user) {
    ++*static_cast<long*>(user);
    return 0;
}
int count3(const FT_Vector*, const FT_Vector*, const FT_Vector*, void* user) {
    ++*static_cast<long*>(user);
    return 0;
}

void BM_freetypeDecompose(benchmark::State& state) {
    const std::string& bytes = cffFont();
    // In FreeType's order: move, line, quadratic curve, cubic curve, then shift and delta, where 0
    // leaves coordinates unchanged. CFF curves are cubic and so reach count3.
    const FT_Outline_Funcs funcs = {count, count, count2, count3, 0, 0};
    for (auto _ : state) {
        FT_Library library;
        FT_Face face;
        FT_Init_FreeType(&library);
        if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), FT_Long(bytes.size()),
                               0, &face))
            state.SkipWithError("the font did not open");
        long segments = 0;
        for (FT_Long g = 0; g < face->num_glyphs; ++g)
            if (FT_Load_Glyph(face, FT_UInt(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0)
                FT_Outline_Decompose(&face->glyph->outline, &funcs, &segments);
        benchmark::DoNotOptimize(segments);
        // The face belongs to the library, so it is released first.
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
}

} // namespace

BENCHMARK(BM_convert2ttf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_freetypeDecompose)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("convert2ttf / FreeType load and decompose", "BM_convert2ttf", "BM_freetypeDecompose");
    });
}
