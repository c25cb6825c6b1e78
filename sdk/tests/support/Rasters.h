// Raw rasters for tests: a small indexed raster built the way producers build one, and the
// bytes of a raster's rows and of its whole store.
#pragma once
#include "resources/RawImage.h"
#include "sdk/tests/support/StoreText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QvTesting {

// The pixel rows of a raster (height × stride bytes from its data offset).
inline std::vector<uint8_t> rowsOf(Qvist::SmartPtr<Qvist::Image> image) {
    Qvist::SmartPtr<Qvist::RawImage> raw = image->getRawImage();
    std::vector<uint8_t> rows(raw->getStride() * static_cast<size_t>(raw->getHeight()));
    rows.resize(raw->getImageData()->read(reinterpret_cast<char*>(rows.data()), rows.size()));
    return rows;
}

// The whole store of a raster: header, palette and rows.
inline std::string storeOf(Qvist::Image& image) {
    return textOfStore(*image.getData());
}

// A raster written the way producers write one: geometry, header, palette (indexed when one is
// given, its entries of `paletteComps` bytes in RGB or RGBA order), then the rows.
inline Qvist::SmartPtr<Qvist::RawImage> rasterOf(int32_t width, int32_t height, int components, int bits,
                                                 Qvist::ColourMode mode, const std::vector<uint8_t>& rows,
                                                 const std::vector<uint8_t>& palette = {},
                                                 int paletteComps = 0, const std::string& id = "raster") {
    Qvist::SmartPtr<Qvist::RawImage> image(new Qvist::RawImage(id, size_t{0}));
    image->setWidth(width);
    image->setHeight(height);
    image->setComponents(components);
    image->setBPC(bits);
    image->setColourMode(mode);
    if (!palette.empty()) {
        image->setIsIndexed(true);
        image->setPaletteInfo(palette.size(), static_cast<unsigned>(paletteComps),
                              paletteComps == 4 ? Qvist::RGBA : Qvist::RGB);
    }
    image->writeHeader();
    if (!palette.empty())
        image->writePaletteData(palette.data());
    image->writeImageData(rows.data(), rows.size());
    return image;
}

// A 2 × 2 raster of 8-bit indices into a palette of four RGBA entries, at scales 2 and 0.5.
inline Qvist::SmartPtr<Qvist::RawImage> indexedRaster(const std::string& id = "indexed.rim") {
    Qvist::SmartPtr<Qvist::RawImage> image =
        rasterOf(2, 2, 1, 8, Qvist::RGBA, {0, 1, 2, 3},
                 {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40}, 4, id);
    image->setScaleX(2.0f);
    image->setScaleY(0.5f);
    image->writeHeader(); // in place: the data offset stays
    return image;
}

} // namespace QvTesting
