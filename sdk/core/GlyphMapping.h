// The glyph indices of a glyph run: entries "(cluster)index,advance,uOffset,vOffset"
// separated by ";", every part optional.
#pragma once
#include "core/RefCount.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qvist {

struct GlyphMappingItem {
    enum : uint32_t { HasIndex = 1, HasAdvance = 2, HasUOffset = 4, HasVOffset = 8 };

    uint32_t flags = 0;
    int32_t index = 0;
    double advance = 0;
    double uOffset = 0;
    double vOffset = 0;
    int32_t clusterCodeUnitCount = 1;
    int32_t clusterGlyphCount = 1;
};

class GlyphMapping : public RefCount, public std::vector<GlyphMappingItem> {
public:
    GlyphMapping() = default;
    GlyphMapping(const std::string& text);
    ~GlyphMapping() override;

    // Writes back what was given: the cluster mapping when it is not 1:1, and each value whose
    // flag is set (values in fixed notation with four decimals); a value left out keeps its
    // place when a later one follows.
    std::string toString() const;
};

} // namespace Qvist
