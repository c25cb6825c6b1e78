// The palettes of indexed rasters as the image mono subfilter reads and rewrites them. Entries
// are read whole: a palette of n bytes and c bytes an entry holds n / c of them, each with its
// three colour bytes in stored order and, when the raster has alpha, its alpha (first for the
// ARGB and ABGR formats, last otherwise). A grey palette is written on a copy of the raster,
// never on the raster itself, which pages and writers share.
#pragma once
#include "core/SmartPtr.h"
#include "resources/RawImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qvist::Stock {

struct PaletteEntry {
    uint8_t colour[3];
    uint8_t alpha;
};

// The raster's entries; empty when it is not indexed or its entries are too small to hold three
// colour bytes (and the alpha).
std::vector<PaletteEntry> paletteEntries(RawImage& raw);

// A new raster named `name` with the raster's indices and, for a palette, one grey byte an entry
// followed by its alpha when the raster has alpha: colour mode and palette format Gray or
// GrayAlpha, one component.
SmartPtr<RawImage> withGrayPalette(RawImage& raw, const std::string& name, const std::vector<uint8_t>& grays);

} // namespace Qvist::Stock
