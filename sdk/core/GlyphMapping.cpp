/*
 * Converts between the text form of a glyph mapping and a list of items. The constructor splits
 * the text at ';' and parseEntry splits each entry at ',', reading the first part as cluster and
 * index and the next three as values. Flags record which parts held a number, and writeEntry
 * relies on them to leave out the same parts in toString.
 */
#include "core/GlyphMapping.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Qvist {

namespace {

// Gives one part more than there are separators: "5,,3" yields "5", "" and "3", and empty text
// yields one empty part. Callers may therefore use the first part unchecked.
std::vector<std::string> splitKeepingEmpty(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// The C library's decimal reading; false, and the target untouched, when the text holds no
// number.
bool readInt(const std::string& text, int32_t& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    long v = std::strtol(begin, &end, 10);
    if (end == begin)
        return false;
    // A 32-bit long saturates: keep numbers out of range at the range's ends.
    out = static_cast<int32_t>(std::clamp<long>(v, INT32_MIN, INT32_MAX));
    return true;
}

bool readDouble(const std::string& text, double& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    if (end == begin)
        return false;
    out = v;
    return true;
}

// For "(1:2)7,,3.5" the cluster is 1 code unit to 2 glyphs, the index is 7 and uOffset is 3.5; the
// empty advance leaves its flag clear, so flags is 1 + 4 = 5.
GlyphMappingItem parseEntry(const std::string& entry) {
    GlyphMappingItem item;
    std::vector<std::string> parts = splitKeepingEmpty(entry, ',');
    std::string first = parts[0];
    size_t open = first.find('(');
    size_t close = first.find(')');
    if (open != std::string::npos && close != std::string::npos && open < close) {
        std::vector<std::string> counts = splitKeepingEmpty(first.substr(open + 1, close - open - 1), ':');
        // A count without a number reads as 0.
        item.clusterCodeUnitCount = 0;
        readInt(counts[0], item.clusterCodeUnitCount);
        // Without a colon, as in "(2)", the glyph count keeps its default of 1, which is why
        // writeEntry can leave a 1 out.
        if (counts.size() > 1) {
            item.clusterGlyphCount = 0;
            readInt(counts[1], item.clusterGlyphCount);
        }
        first = first.substr(close + 1);
    }
    if (readInt(first, item.index))
        item.flags |= GlyphMappingItem::HasIndex;
    double* values[] = {&item.advance, &item.uOffset, &item.vOffset};
    const uint32_t bits[] = {GlyphMappingItem::HasAdvance, GlyphMappingItem::HasUOffset,
                             GlyphMappingItem::HasVOffset};
    // Parts beyond the fourth are ignored.
    for (size_t k = 0; k < 3 && k + 1 < parts.size(); ++k)
        if (readDouble(parts[k + 1], *values[k]))
            item.flags |= bits[k];
    return item;
}

std::string fixed4(double v) {
    // The largest double has 309 digits before the point; with sign, point, four decimals and
    // terminator that makes 316 characters.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

std::string writeEntry(const GlyphMappingItem& item) {
    std::string out;
    if (item.clusterCodeUnitCount != 1 || item.clusterGlyphCount != 1) {
        out += '(';
        out += std::to_string(item.clusterCodeUnitCount);
        if (item.clusterGlyphCount != 1) {
            out += ':';
            out += std::to_string(item.clusterGlyphCount);
        }
        out += ')';
    }
    if (item.flags & GlyphMappingItem::HasIndex)
        out += std::to_string(item.index);
    const double values[] = {item.advance, item.uOffset, item.vOffset};
    const uint32_t bits[] = {GlyphMappingItem::HasAdvance, GlyphMappingItem::HasUOffset,
                             GlyphMappingItem::HasVOffset};
    // With only index 7 and uOffset 2.5 given, this ends at 2 and the entry becomes "7,,2.5000":
    // the empty place keeps uOffset third.
    size_t last = 0; // number of optional values to write, up to the last one given
    for (size_t k = 0; k < 3; ++k)
        if (item.flags & bits[k])
            last = k + 1;
    for (size_t k = 0; k < last; ++k) {
        out += ",";
        if (item.flags & bits[k])
            out += fixed4(values[k]);
    }
    return out;
}

} // namespace

// Empty text gives one item without flags, not an empty list; toString turns both into empty text.
GlyphMapping::GlyphMapping(const std::string& text) {
    for (const std::string& entry : splitKeepingEmpty(text, ';'))
        push_back(parseEntry(entry));
}

GlyphMapping::~GlyphMapping() = default;

std::string GlyphMapping::toString() const {
    std::string out;
    for (size_t i = 0; i < size(); ++i) {
        if (i)
            out += ";";
        out += writeEntry((*this)[i]);
    }
    return out;
}

} // namespace Qvist
