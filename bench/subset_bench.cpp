// The font subsetter on DejaVu Sans, to the glyphs of a 500-character text and to 2,000 glyphs,
// against the HarfBuzz subsetter keeping glyph ids on the same glyph set and writing the same
// tables, in the same run (the goal: no slower). The sizes of both outputs are printed too, and
// each table's length in either.
#include "resources/OTF_File.h"

#include "bench/support/RatioReporter.h"

#include <hb-subset.h>
#include <hb.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <new>
#include <set>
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
// Each output's tables and their lengths, from its table directory.
std::map<std::string, uint32_t> ownTables[2], harfBuzzTables[2];

std::map<std::string, uint32_t> tablesOf(const uint8_t* font, size_t size) {
    std::map<std::string, uint32_t> tables;
    const auto be = [&](size_t at, int bytes) {
        uint32_t v = 0;
        for (int i = 0; i < bytes && at + size_t(i) < size; ++i)
            v = (v << 8) | font[at + size_t(i)];
        return v;
    };
    const uint32_t count = size >= 12 ? be(4, 2) : 0;
    for (uint32_t i = 0; i < count && 12 + 16 * (i + 1) <= size; ++i) {
        const size_t entry = 12 + 16 * size_t(i);
        tables[std::string(reinterpret_cast<const char*>(font + entry), 4)] = be(entry + 12, 4);
    }
    return tables;
}

hb_tag_t tagOf(const std::string& tag) {
    return HB_TAG(tag[0], tag[1], tag[2], tag[3]);
}

// HarfBuzz told to write what the subsetter writes: the tables the subsetter copies unchanged
// passed through, those it rebuilds (glyf, loca, hmtx, vmtx) and updates (head, hhea, maxp)
// subset, every other table of the font left out (the subsetter writes those empty); glyph 0's
// outline kept, as the subsetter keeps it.
void sameTables(hb_subset_input_t* input) {
    static const std::set<std::string> kUnchanged{"cvt ", "OS/2", "name", "fpgm", "cmap", "prep", "post"};
    static const std::set<std::string> kSubset{"glyf", "loca", "hmtx", "vmtx", "head", "hhea", "maxp"};
    hb_set_t* unchanged = hb_subset_input_set(input, HB_SUBSET_SETS_NO_SUBSET_TABLE_TAG);
    hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    hb_set_clear(dropped);
    static const std::map<std::string, uint32_t> kFontTables =
        tablesOf(reinterpret_cast<const uint8_t*>(font().data()), font().size());
    for (const auto& [tag, length] : kFontTables) {
        if (kUnchanged.count(tag))
            hb_set_add(unchanged, tagOf(tag));
        else if (!kSubset.count(tag))
            hb_set_add(dropped, tagOf(tag));
    }
}

void BM_subset(benchmark::State& state) {
    const std::vector<int> ids = glyphSet(int(state.range(0)));
    std::string& bytes = font();
    for (auto _ : state) {
        OTF_File file("DejaVuSans.ttf", bytes.data(), bytes.size());
        std::vector<int> glyphs = ids;
        char* out = file.subSet(glyphs.data(), int(glyphs.size()));
        ownSize[state.range(0)] = file.getNewFileSize();
        ownTables[state.range(0)] = tablesOf(reinterpret_cast<const uint8_t*>(out), ownSize[state.range(0)]);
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
        sameTables(input);
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
        hb_face_t* subset = hb_subset_or_fail(face, input);
        hb_blob_t* out = subset ? hb_face_reference_blob(subset) : nullptr;
        harfBuzzSize[state.range(0)] = out ? hb_blob_get_length(out) : 0;
        if (out)
            harfBuzzTables[state.range(0)] =
                tablesOf(reinterpret_cast<const uint8_t*>(hb_blob_get_data(out, nullptr)), harfBuzzSize[state.range(0)]);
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
        for (int set = 0; set < 2; ++set) {
            std::printf("output bytes (%s): subsetter %zu, HarfBuzz %zu\n", set ? "2000 glyphs" : "text",
                        ownSize[set], harfBuzzSize[set]);
            std::map<std::string, std::pair<uint32_t, uint32_t>> both;
            for (const auto& [tag, length] : ownTables[set])
                both[tag].first = length;
            for (const auto& [tag, length] : harfBuzzTables[set])
                both[tag].second = length;
            for (const auto& [tag, lengths] : both)
                std::printf("  %s: %u, %u\n", tag.c_str(), lengths.first, lengths.second);
        }
    });
}
