// The dot patterns of the hidden security pattern: the pattern archive's entry for the job's
// model and pattern number ("orvelle.driver.path", then "orvelle.ui.archive.prefix" and
// "hsp.zip"; entry "hspbin/<model code><pattern number>.bin"), its density records (a tag byte,
// a 4-byte little-endian length, that many bytes of hexadecimal text), and the 240 x 240 tile
// images made from the two records of a density pair. The entry is read again whenever the job
// names another one; records are bounded by the entry, and patterns shorter than a tile are
// padded with paper.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"
#include "resources/RawImage.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Qvist::Stock {

class HspPatternTiles {
public:
    static constexpr uint32_t kTileSize = 240;
    // One bit a pixel, the most significant bit first, a set bit a dot.
    static constexpr size_t kPatternBytes = kTileSize * kTileSize / 8;

    enum class TileKind {
        Bitonal,   // 1 bit of grey, the pattern inverted: a dot 0, paper 1
        Grey,      // 8 bits: a dot 0, paper 255
        GreyAlpha, // 8 bits of grey and alpha: a dot (0, 255), paper (255, 0)
        Landscape, // the grey kind transposed
    };

    explicit HspPatternTiles(const SubfilterCore& filter);

    // The entry the job's settings name.
    std::string entryName() const;
    // The entry, read from the archive when the job names another than the one held; a
    // missing archive or entry raises Services::ArchiveError.
    SmartPtr<BackingStore> loadPatternStore();
    // The tile of the first or second record of the job's density pair, of the kind the job's
    // output needs; `landscape`: the turned tile of landscape PCL XL pages.
    SmartPtr<RawImage> makePatternTile(bool firstOfPair, bool landscape);
    // The number of the record the density settings choose.
    uint32_t recordNumber(bool firstOfPair) const;
    TileKind kindFor(bool landscape) const;

    // Byte pairs of hexadecimal digits; any other character, and a last digit without a
    // partner, is passed over.
    static std::string decodeHexText(const std::string& text);
    // The pattern text of the record; empty when the entry ends before it. A length past the
    // end of the entry reads what is there.
    static std::string readRecord(BackingStore& entry, uint32_t number);
    // The tile of a decoded pattern, named from its kind's counter.
    static SmartPtr<RawImage> makeTile(const std::string& pattern, TileKind kind);

private:
    const SubfilterCore& filter_;
    std::string entry_; // the name of the held entry
    SmartPtr<BackingStore> patternStore;
};

} // namespace Qvist::Stock
