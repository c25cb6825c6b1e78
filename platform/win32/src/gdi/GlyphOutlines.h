// The glyph outlines text paths are made of, decoded from FreeType once per face, pixel size and
// character and kept for the next text that uses them (loading and decomposing a glyph costs far
// more than placing its points). Bounded: past QvPlatform::Gdi::kGlyphOutlinesKept glyphs the
// least recently used goes.
#pragma once
#include "qvplatform/Gdi.h"
#include "windows.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace QvWin32::Gdi {

// One point of a glyph's outline in pixels from the pen on the baseline, x along the baseline
// and y downwards, with its path type: curves are cubic Béziers, and each figure's last point
// closes it.
struct GlyphPoint {
    double x = 0;
    double y = 0;
    BYTE type = PT_MOVETO;
};

struct GlyphOutline {
    bool loaded = false; // false: FreeType could not load it, so it has no points and no advance
    std::vector<GlyphPoint> points;
    double advance = 0; // whole pixels
};

class GlyphOutlines {
public:
    static GlyphOutlines& get();
    // The outline of each code point in turn, of the face at the size it is set to; the caller
    // holds the face's lock.
    std::vector<std::shared_ptr<const GlyphOutline>> outlines(FT_FaceRec_* face,
                                                              const std::vector<uint32_t>& codePoints);

private:
    // A face's size is its scales from font units to 26.6 pixels: they alone make its outlines.
    struct Key {
        FT_FaceRec_* face;
        long xScale;
        long yScale;
        uint32_t codePoint;
        bool operator==(const Key& o) const {
            return face == o.face && xScale == o.xScale && yScale == o.yScale && codePoint == o.codePoint;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    using Entry = std::pair<Key, std::shared_ptr<const GlyphOutline>>;

    std::shared_ptr<const GlyphOutline> find(const Key& key);

    std::mutex lock_;
    std::list<Entry> recent_; // the most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> byKey_;
};

} // namespace QvWin32::Gdi
