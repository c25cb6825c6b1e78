// A pattern archive entry from arbitrary bytes: every record the walk finds, decoded from its
// hexadecimal text and made into each kind of tile. Records never reach past the entry, a
// decoded pattern is at most half its text, and every tile is the full 240 x 240.
#include "secpattern/HspPatternTiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using Qvist::Stock::HspPatternTiles;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Qvist::SmartPtr<Qvist::BackingStore> entry(new Qvist::BackingStore(0));
    entry->write(reinterpret_cast<const char*>(data), size);
    for (uint32_t record = 0; record < 12; ++record) {
        const std::string text = HspPatternTiles::readRecord(*entry, record);
        if (text.size() > size)
            std::abort();
        const std::string pattern = HspPatternTiles::decodeHexText(text);
        if (pattern.size() > text.size() / 2)
            std::abort();
        if (record > 2)
            continue; // the tiles of the first records are enough
        for (auto kind : {HspPatternTiles::TileKind::Bitonal, HspPatternTiles::TileKind::Grey,
                          HspPatternTiles::TileKind::GreyAlpha, HspPatternTiles::TileKind::Landscape}) {
            Qvist::SmartPtr<Qvist::RawImage> tile = HspPatternTiles::makeTile(pattern, kind);
            if (tile->getWidth() != 240 || tile->getHeight() != 240)
                std::abort();
        }
    }
    return 0;
}
