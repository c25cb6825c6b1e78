#include "colour/GrayPalette.h"

#include "core/BackingStore.h"

namespace Qvist::Stock {

std::vector<PaletteEntry> paletteEntries(RawImage& raw) {
    std::vector<PaletteEntry> entries;
    SmartPtr<BackingStore> store = raw.getPaletteData();
    const bool alpha = raw.hasAlpha();
    const bool alphaFirst = raw.getIndexedImageFormat() == ARGB || raw.getIndexedImageFormat() == ABGR;
    const size_t c = raw.getPaletteComps() > 0 ? static_cast<size_t>(raw.getPaletteComps()) : 0;
    if (!store || c < (alpha ? 4u : 3u))
        return entries;
    std::vector<uint8_t> bytes(raw.getPaletteDataSize());
    bytes.resize(store->read(reinterpret_cast<char*>(bytes.data()), bytes.size()));
    const size_t colourAt = alpha && alphaFirst ? 1 : 0;
    const size_t alphaAt = alphaFirst ? 0 : 3;
    for (size_t p = 0; p + c <= bytes.size(); p += c) {
        PaletteEntry e{{bytes[p + colourAt], bytes[p + colourAt + 1], bytes[p + colourAt + 2]}, 255};
        if (alpha)
            e.alpha = bytes[p + alphaAt];
        entries.push_back(e);
    }
    return entries;
}

SmartPtr<RawImage> withGrayPalette(RawImage& raw, const std::string& name,
                                   const std::vector<uint8_t>& grays) {
    const bool alpha = raw.hasAlpha();
    const ColourMode mode = alpha ? GrayAlpha : Gray;
    SmartPtr<RawImage> copy(new RawImage(name, SmartPtr<Image>(&raw)));
    copy->setComponents(1);
    copy->setColourMode(mode);
    copy->setPaletteInfo(grays.size(), alpha ? 2 : 1, mode);
    copy->writeHeader();
    copy->writePaletteData(grays.data());
    SmartPtr<BackingStore> rows = raw.getImageData();
    SmartPtr<BackingStore> target = copy->getImageData();
    target->readFrom(rows, static_cast<int>(raw.getStride() * static_cast<size_t>(raw.getHeight())));
    return copy;
}

} // namespace Qvist::Stock
