// A font's output: the subset that keeps every glyph id up to the highest used one with outlines
// for the used glyphs and glyph 0 only, and the whole font as a standalone file. Both are built
// from copies; the caller's bytes and the file's tables stay as they are.
#include "resources/OTF_Font.h"

#include "core/Memory.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The tables a printer needs unchanged; glyf, loca, hmtx and vmtx are rebuilt; any other is
// written empty.
const char* const kKept[] = {"cvt ", "OS/2", "hhea", "head", "name", "fpgm", "cmap", "prep", "maxp", "post"};
const char* const kRebuilt[] = {"loca", "glyf", "hmtx", "vmtx"};

template <size_t N> bool listed(const OTF_Table& table, const char* const (&tags)[N]) {
    return std::any_of(std::begin(tags), std::end(tags), [&](const char* tag) { return table.hasTag(tag); });
}

void put16(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    if (at + 2 <= out.size()) {
        out[at] = static_cast<uint8_t>(value >> 8);
        out[at + 1] = static_cast<uint8_t>(value);
    }
}
void put32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    put16(out, at, value >> 16);
    put16(out, at + 2, value & 0xFFFF);
}
void append16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}
void append32(std::vector<uint8_t>& out, uint32_t value) {
    append16(out, value >> 16);
    append16(out, value & 0xFFFF);
}
std::vector<uint8_t> copyOf(const FontBytes& bytes) {
    return std::vector<uint8_t>(bytes.data(), bytes.data() + bytes.size());
}
// The table checksum: the sum of its big-endian 32-bit words, the last one padded with zeros.
uint32_t checksum(const uint8_t* bytes, size_t length) {
    uint32_t sum = 0;
    for (size_t i = 0; i < length; i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k)
            word = word << 8 | (i + k < length ? bytes[i + k] : 0);
        sum += word;
    }
    return sum;
}

// The metrics of glyphs 0 to count - 1: `fullMetrics` (4 bytes each) of the table's, then side
// bearings (2 bytes each); what the table lacks reads as zero.
std::vector<uint8_t> metrics(const FontBytes& table, uint32_t fullMetrics, uint32_t count) {
    std::vector<uint8_t> out(
        4 * static_cast<size_t>(fullMetrics) + 2 * static_cast<size_t>(count - fullMetrics), 0);
    const size_t full = std::min<size_t>(4 * static_cast<size_t>(fullMetrics), table.size());
    std::copy(table.data(), table.data() + full, out.begin());
    const size_t bearingsAt = 4 * static_cast<size_t>(fullMetrics);
    const size_t bearings =
        table.size() > bearingsAt ? std::min(out.size() - bearingsAt, table.size() - bearingsAt) : 0;
    std::copy(table.data() + bearingsAt, table.data() + bearingsAt + bearings, out.begin() + bearingsAt);
    return out;
}

} // namespace

std::vector<uint8_t>
OTF_Font::write(const std::vector<std::pair<const OTF_Table*, std::vector<uint8_t>>>& replaced) const {
    const size_t count = tables.size();
    std::vector<std::vector<uint8_t>> contents;
    for (const Qvist::SmartPtr<OTF_Table>& table : tables) {
        auto found = std::find_if(replaced.begin(), replaced.end(),
                                  [&](const auto& entry) { return entry.first == table.get(); });
        contents.push_back(found != replaced.end() ? found->second : copyOf(bytesOf(table)));
        // head's checksum is taken with checkSumAdjustment 0, which is worked out last.
        if (table->hasTag("head"))
            put32(contents.back(), 8, 0);
    }
    std::vector<uint8_t> out;
    // The offset table: version, then the search fields worked out for the tables written.
    append32(out, view32(offsetTable).value_or(0x00010000));
    uint32_t power = 1, log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    append16(out, static_cast<uint32_t>(count));
    append16(out, 16 * power);
    append16(out, log);
    append16(out, static_cast<uint32_t>(16 * count - 16 * power));
    size_t at = 12 + 16 * count;
    size_t headAt = 0;
    for (size_t i = 0; i < count; ++i) {
        const std::vector<uint8_t>& bytes = contents[i];
        const OTF_Table& table = *tables[i];
        append32(out, static_cast<uint32_t>(table.tag[0]) << 24 | table.tag[1] << 16 | table.tag[2] << 8 |
                          table.tag[3]);
        append32(out, checksum(bytes.data(), bytes.size()));
        append32(out, static_cast<uint32_t>(at));
        append32(out, static_cast<uint32_t>(bytes.size()));
        if (table.hasTag("head"))
            headAt = at;
        at += (bytes.size() + 3) & ~size_t(3);
    }
    for (const std::vector<uint8_t>& bytes : contents) {
        out.insert(out.end(), bytes.begin(), bytes.end());
        out.resize((out.size() + 3) & ~size_t(3), 0);
    }
    if (headAt && headAt + 12 <= out.size())
        put32(out, headAt + 8, 0xB1B0AFBAu - checksum(out.data(), out.size()));
    return out;
}

unsigned char* OTF_Font::subSet(const int* glyphs, int n) {
    if (!valid || !head || !maxp || !glyf || !loca || head->length < 54 || maxp->length < 6)
        return nullptr;
    // The glyphs the font holds, ascending and once each; glyph 0 is kept whether asked or not.
    std::vector<int> used;
    for (int i = 0; i < n; ++i)
        if (glyphs[i] != 0 && hasGlyph(glyphs[i]))
            used.push_back(glyphs[i]);
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    const uint32_t last = used.empty() ? 0 : static_cast<uint32_t>(used.back());
    const uint32_t kept = last + 1;

    std::vector<std::pair<const OTF_Table*, std::vector<uint8_t>>> replaced;
    for (const Qvist::SmartPtr<OTF_Table>& table : tables)
        if (!listed(*table, kKept) && !listed(*table, kRebuilt))
            replaced.emplace_back(table.get(), std::vector<uint8_t>());

    // Metrics up to the last glyph kept; their header tells how many are full.
    const uint32_t glyphCount = static_cast<uint32_t>(numGlyphs());
    for (auto [header, table] : {std::pair{&hhea, &hmtx}, std::pair{&vhea, &vmtx}}) {
        if (!*header || !*table || (*header)->length < 36)
            continue;
        std::vector<uint8_t> headerCopy = copyOf(bytesOf(*header));
        const uint32_t full = bytesOf(*header).u16(34).value_or(0);
        const uint32_t written = full < glyphCount && full < kept ? full : kept;
        replaced.emplace_back(table->get(), metrics(bytesOf(*table), written, kept));
        put16(headerCopy, 34, written);
        if (listed(**header, kKept))
            replaced.emplace_back(header->get(), headerCopy);
    }

    // The outlines of glyph 0 and the used glyphs; every other glyph up to the last is empty.
    const bool shortFormat = shortLoca();
    const FontBytes outlines = bytesOf(glyf);
    std::vector<uint8_t> newGlyf, newLoca;
    auto location = [&](size_t offset) {
        if (shortFormat)
            append16(newLoca, static_cast<uint32_t>(offset / 2));
        else
            append32(newLoca, static_cast<uint32_t>(offset));
    };
    size_t next = 0;
    for (uint32_t g = 0; g <= last; ++g) {
        location(newGlyf.size());
        if (g != 0 && (next >= used.size() || used[next] != static_cast<int>(g)))
            continue;
        if (g != 0)
            ++next;
        if (const std::optional<std::pair<uint32_t, uint32_t>> range = glyphRange(static_cast<int>(g))) {
            newGlyf.insert(newGlyf.end(), outlines.data() + range->first,
                           outlines.data() + range->first + range->second);
            // Short offsets count words: an odd length is padded.
            if (shortFormat && newGlyf.size() % 2)
                newGlyf.push_back(0);
        }
    }
    location(newGlyf.size());
    replaced.emplace_back(glyf.get(), std::move(newGlyf));
    replaced.emplace_back(loca.get(), std::move(newLoca));
    std::vector<uint8_t> maxpCopy = copyOf(bytesOf(maxp));
    put16(maxpCopy, 4, kept);
    replaced.emplace_back(maxp.get(), std::move(maxpCopy));

    const std::vector<uint8_t> file = write(replaced);
    auto* out = static_cast<unsigned char*>(::operator new(file.size(), std::nothrow));
    if (!out)
        return nullptr;
    std::memcpy(out, file.data(), file.size());
    reducedSize = file.size();
    return out;
}

unsigned char* OTF_Font::getTTFData(unsigned long* size) {
    const std::vector<uint8_t> file = write({});
    auto* out = static_cast<unsigned char*>(QvistMalloc(file.size()));
    if (!out)
        return nullptr;
    std::memcpy(out, file.data(), file.size());
    if (size)
        *size = file.size();
    return out;
}

bool OTF_Font::writeToStore(Qvist::SmartPtr<Qvist::BackingStore> store) {
    const std::vector<uint8_t> file = write({});
    store->reserve(file.size());
    store->write(reinterpret_cast<const char*>(file.data()), file.size());
    return true;
}
