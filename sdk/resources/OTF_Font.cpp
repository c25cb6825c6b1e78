// A font of a font file: its directory, character maps, names, glyph locations and composites.
#include "resources/OTF_Font.h"

#include <algorithm>
#include <cstring>

namespace {

// The character maps in the order they are preferred: (platform, encoding).
const std::pair<uint16_t, uint16_t> kPreferredMaps[] = {{3, 10}, {3, 1}, {3, 5}, {3, 4},
                                                        {3, 3},  {3, 2}, {3, 0}, {1, 0}};

constexpr uint16_t kArgsAreWords = 0x0001;
constexpr uint16_t kHaveScale = 0x0008;
constexpr uint16_t kMoreComponents = 0x0020;
constexpr uint16_t kHaveXYScale = 0x0040;
constexpr uint16_t kHaveTwoByTwo = 0x0080;

} // namespace

OTF_Font::OTF_Font(const unsigned char* data, size_t size, const unsigned char* header, size_t headerSize,
                   size_t offset, OTF_TableReg* tableRegister)
    : data_(data), fileSize(size), header_(header), headerSize_(headerSize) {
    numTables = view16(offset + 4).value_or(0);
    Load(data, static_cast<unsigned long>(offset), tableRegister);
}

OTF_Font::~OTF_Font() = default;

std::optional<uint16_t> OTF_Font::view16(size_t offset) const {
    if (offset > fileSize || fileSize - offset < 2)
        return std::nullopt;
    auto byte = [&](size_t at) { return at < headerSize_ ? header_[at] : data_[at]; };
    return static_cast<uint16_t>(byte(offset) << 8 | byte(offset + 1));
}

std::optional<uint32_t> OTF_Font::view32(size_t offset) const {
    const std::optional<uint16_t> high = view16(offset), low = view16(offset + 2);
    if (!high || !low)
        return std::nullopt;
    return static_cast<uint32_t>(*high) << 16 | *low;
}

FontBytes OTF_Font::bytesOf(const Qvist::SmartPtr<OTF_Table>& table) const {
    return table ? FontBytes(table->data, table->length) : FontBytes();
}

int OTF_Font::Load(const unsigned char* data, unsigned long offset, OTF_TableReg* tableRegister) {
    offsetTable = offset;
    tables.clear();
    for (int i = 0; i < numTables; ++i) {
        const size_t entry = offset + 12 + 16 * static_cast<size_t>(i);
        const std::optional<uint32_t> tag = view32(entry), at = view32(entry + 8),
                                      length = view32(entry + 12);
        if (!tag || !at || !length) {
            // The directory runs past the file: neither this entry nor any later one is there.
            valid = false;
            break;
        }
        if (*at > fileSize || *length > fileSize - *at) {
            // A table outside the file: the font cannot be used.
            valid = false;
            continue;
        }
        const unsigned char tagBytes[4] = {
            static_cast<unsigned char>(*tag >> 24), static_cast<unsigned char>(*tag >> 16),
            static_cast<unsigned char>(*tag >> 8), static_cast<unsigned char>(*tag)};
        Qvist::SmartPtr<OTF_Table> table = tableRegister->findOrAdd(data + *at, *length, tagBytes);
        tables.push_back(table);
        for (auto [name, member] : {std::pair{"cmap", &cmap},
                                    {"maxp", &maxp},
                                    {"loca", &loca},
                                    {"glyf", &glyf},
                                    {"head", &head},
                                    {"hhea", &hhea},
                                    {"vhea", &vhea},
                                    {"name", &this->name},
                                    {"hmtx", &hmtx},
                                    {"vmtx", &vmtx}})
            if (table->hasTag(name) && !*member)
                *member = table;
    }
    chooseSubtables();
    return 0;
}

void OTF_Font::chooseSubtables() {
    subtables.clear();
    const FontBytes map = bytesOf(cmap);
    int remaining = map.u16(2).value_or(0);
    for (const auto& [platform, encoding] : kPreferredMaps) {
        if (remaining <= 0)
            break;
        for (int r = 0; r < map.u16(2).value_or(0); ++r) {
            const size_t record = 4 + 8 * static_cast<size_t>(r);
            const std::optional<uint16_t> p = map.u16(record), e = map.u16(record + 2);
            const std::optional<uint32_t> at = map.u32(record + 4);
            if (!p || !e || !at)
                break;
            if (*p != platform || *e != encoding)
                continue;
            // A subtable reaches to the end of the cmap table at most.
            if (*at < map.size())
                subtables.push_back(map.slice(*at, map.size() - *at));
            --remaining;
            break;
        }
    }
}

unsigned short OTF_Font::lookup(const FontBytes& s, unsigned short code) const {
    switch (s.u16(0).value_or(0xFFFF)) {
    case 0:
        if (code < 256)
            if (s.has(6 + code, 1))
                return s.data()[6 + code];
        return 0;
    case 2: {
        const unsigned high = code >> 8, low = code & 0xFF;
        size_t subheader = 0;
        if (high == 0) {
            if (s.u16(6 + 2 * low).value_or(1) != 0)
                return 0;
        } else {
            subheader = s.u16(6 + 2 * high).value_or(0) & ~7u;
            if (subheader == 0)
                return 0;
        }
        const size_t at = 518 + subheader;
        const std::optional<uint16_t> first = s.u16(at), count = s.u16(at + 2), delta = s.u16(at + 4),
                                      rangeOffset = s.u16(at + 6);
        if (!first || !count || !delta || !rangeOffset || *first + *count > 256)
            return 0;
        const int d = static_cast<int>(low) - *first;
        if (d < 0 || d >= *count || *rangeOffset == 0)
            return 0;
        const uint16_t g = s.u16(at + 6 + *rangeOffset + 2 * static_cast<size_t>(d)).value_or(0);
        return g == 0 ? 0 : static_cast<unsigned short>(g + *delta);
    }
    case 4: {
        const size_t segX2 = s.u16(6).value_or(0) & ~1u;
        const size_t ends = 14, starts = ends + segX2 + 2, deltas = starts + segX2, offsets = deltas + segX2;
        size_t low = 0, high = segX2 / 2;
        while (low < high) {
            const size_t mid = (low + high) / 2;
            const std::optional<uint16_t> start = s.u16(starts + 2 * mid), end = s.u16(ends + 2 * mid);
            if (!start || !end)
                return 0;
            if (*start <= code && code <= *end) {
                const std::optional<uint16_t> delta = s.u16(deltas + 2 * mid),
                                              range = s.u16(offsets + 2 * mid);
                if (!delta || !range || *range == 0xFFFF)
                    return 0;
                if (*range == 0)
                    return code == 0 ? 0 : static_cast<unsigned short>(code + *delta);
                const uint16_t g =
                    s.u16(offsets + 2 * mid + *range + 2 * static_cast<size_t>(code - *start)).value_or(0);
                return g == 0 ? 0 : static_cast<unsigned short>(g + *delta);
            }
            if (*start <= code)
                low = mid + 1;
            else
                high = mid;
        }
        return 0;
    }
    default:
        return 0;
    }
}

unsigned short OTF_Font::CMap(unsigned short code) const {
    for (const FontBytes& subtable : subtables)
        if (unsigned short glyph = lookup(subtable, code))
            return glyph;
    return 0;
}

bool OTF_Font::hasNameA(const char* wanted, int length) const {
    const FontBytes names = bytesOf(name);
    const int count = names.u16(2).value_or(0);
    const size_t strings = names.u16(4).value_or(0);
    for (int r = 0; r < count && length >= 0; ++r) {
        const size_t record = 6 + 12 * static_cast<size_t>(r);
        const std::optional<uint16_t> size = names.u16(record + 8), at = names.u16(record + 10);
        if (!size || !at)
            break;
        if (*size == static_cast<unsigned>(length) && names.has(strings + *at, *size) &&
            std::memcmp(names.data() + strings + *at, wanted, *size) == 0)
            return true;
    }
    return false;
}

bool OTF_Font::hasNameW(const wchar_t* nameBigEndian, int length) const {
    // The units as bytes, each unit's two bytes in the order the caller arranged.
    std::vector<char> bytes;
    for (int i = 0; i < length; ++i) {
        const auto unit = static_cast<uint16_t>(nameBigEndian[i]);
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return hasNameA(bytes.data(), 2 * length);
}

int OTF_Font::numGlyphs() const {
    return bytesOf(maxp).u16(4).value_or(0);
}

bool OTF_Font::shortLoca() const {
    return bytesOf(head).u16(50).value_or(0) == 0;
}

std::optional<std::pair<uint32_t, uint32_t>> OTF_Font::glyphRange(int glyph) const {
    if (glyph < 0 || glyph >= numGlyphs() || !loca || !glyf)
        return std::nullopt;
    const FontBytes locations = bytesOf(loca);
    std::optional<uint32_t> start, end;
    if (shortLoca()) {
        const std::optional<uint16_t> s = locations.u16(2 * static_cast<size_t>(glyph)),
                                      e = locations.u16(2 * static_cast<size_t>(glyph) + 2);
        if (s && e)
            start = 2u * *s, end = 2u * *e;
    } else {
        start = locations.u32(4 * static_cast<size_t>(glyph));
        end = locations.u32(4 * static_cast<size_t>(glyph) + 4);
    }
    if (!start || !end || *start > *end || *end > glyf->length)
        return std::nullopt;
    return std::pair{*start, *end - *start};
}

unsigned short* OTF_Font::getCompositeGlyphSubGlyphs(unsigned short glyph, int* count) {
    *count = 0;
    const std::optional<std::pair<uint32_t, uint32_t>> range = glyphRange(glyph);
    if (!range || range->second == 0)
        return nullptr;
    const FontBytes outline = bytesOf(glyf).slice(range->first, range->second);
    const std::optional<uint16_t> contours = outline.u16(0);
    if (!contours || static_cast<int16_t>(*contours) >= 0)
        return nullptr;
    std::vector<unsigned short> components;
    size_t at = 10;
    for (;;) {
        const std::optional<uint16_t> flags = outline.u16(at), id = outline.u16(at + 2);
        if (!flags || !id)
            break;
        components.push_back(*id);
        at += 4 + ((*flags & kArgsAreWords) ? 4 : 2);
        if (*flags & kHaveScale)
            at += 2;
        else if (*flags & kHaveXYScale)
            at += 4;
        else if (*flags & kHaveTwoByTwo)
            at += 8;
        if (!(*flags & kMoreComponents))
            break;
    }
    if (components.empty())
        return nullptr;
    auto* ids = new unsigned short[components.size()];
    std::copy(components.begin(), components.end(), ids);
    *count = static_cast<int>(components.size());
    return ids;
}
