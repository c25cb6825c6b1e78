// The font subsetter on DejaVu Sans, to the glyphs of a 500-character text and to 2,000 glyphs,
// against the HarfBuzz subsetter keeping glyph ids on the same glyph set, in the same run
// (the goal: no slower). The sizes of both outputs are printed too.
#include "resources/OTF_File.h"

#include "bench/support/RatioReporter.h"

#include <hb-subset.h>
#include <hb.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

namespace {

std::string& font() {
    static std::string bytes = [] {
        std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

// The glyphs of a 500-character text (composites expanded by the register), or the first
// `count` glyphs.
std::vector<int> glyphSet(int set) {
    std::string& bytes = font();
    OTF_File file("DejaVuSans.ttf", bytes.data(), bytes.size());
    if (set == 0) {
        const std::string sample = "The quick brown fox jumps over the lazy dog. 0123456789 ";
        for (int i = 0; i < 500; ++i)
            file.registerCharID(
                static_cast<unsigned char>(sample[size_t(i) % sample.size()]) + (i % 7 == 0 ? 0x80 : 0), 0);
    } else {
        for (int g = 0; g < 2000; ++g)
            file.registerGlyphID(static_cast<unsigned short>(g), 0);
    }
    std::vector<int> ids(size_t(file.get_nUsed()));
    file.getUsedGlyphs(ids.data());
    return ids;
}

size_t ownSize[2], harfBuzzSize[2];

void BM_subset(benchmark::State& state) {
    const std::vector<int> ids = glyphSet(int(state.range(0)));
    std::string& bytes = font();
    for (auto _ : state) {
        OTF_File file("DejaVuSans.ttf", bytes.data(), bytes.size());
        std::vector<int> glyphs = ids;
        char* out = file.subSet(glyphs.data(), int(glyphs.size()));
        ownSize[state.range(0)] = file.getNewFileSize();
        ::operator delete(out);
    }
}

void BM_harfbuzzSubset(benchmark::State& state) {
    const std::vector<int> ids = glyphSet(int(state.range(0)));
    std::string& bytes = font();
    for (auto _ : state) {
        hb_blob_t* blob =
            hb_blob_create(bytes.data(), unsigned(bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        hb_face_t* face = hb_face_create(blob, 0);
        hb_subset_input_t* input = hb_subset_input_create_or_fail();
        hb_set_t* glyphs = hb_subset_input_glyph_set(input);
        for (int id : ids)
            hb_set_add(glyphs, hb_codepoint_t(id));
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
        hb_face_t* subset = hb_subset_or_fail(face, input);
        hb_blob_t* out = subset ? hb_face_reference_blob(subset) : nullptr;
        harfBuzzSize[state.range(0)] = out ? hb_blob_get_length(out) : 0;
        hb_blob_destroy(out);
        hb_face_destroy(subset);
        hb_subset_input_destroy(input);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }
}

} // namespace

BENCHMARK(BM_subset)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_harfbuzzSubset)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("subset / HarfBuzz, 500-character text", "BM_subset/0", "BM_harfbuzzSubset/0");
        r.printRatio("subset / HarfBuzz, 2000 glyphs", "BM_subset/1", "BM_harfbuzzSubset/1");
        for (int set = 0; set < 2; ++set)
            std::printf("output bytes (%s): subsetter %zu, HarfBuzz %zu\n", set ? "2000 glyphs" : "text",
                        ownSize[set], harfBuzzSize[set]);
    });
}
