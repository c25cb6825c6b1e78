// A decoded raster in the ".rim" layout: its store holds the header (RawHeader.h), the palette
// header and palette when indexed, then the pixel rows of getStride() bytes, top row first, at
// the data offset.
//
// Producers construct one (from a source image to inherit its geometry, or with an initial
// size), set geometry and mode, for an indexed raster setIsIndexed(true) and setPaletteInfo,
// then writeHeader(), writePaletteData, and the rows through getImageData() or writeImageData.
// The pixel operations never change their image: they return a new one, the image itself when
// nothing is to be done, or null.
#pragma once
#include "core/BackingStore.h"
#include "core/Colour.h"
#include "resources/Image.h"
#include "resources/RawHeader.h"

#include "windows.h"

#include <cstddef>
#include <string>

namespace Qvist {

class RawImage : public Image {
public:
    // An empty raster with the source's geometry; no header is written yet.
    RawImage(const std::string& name, SmartPtr<Image> source);
    // A raster read from a ".rim" store. A store that is not a whole, consistent raster within
    // the pixel limit gives an image that is not good(), with width and height 0.
    RawImage(const std::string& name, SmartPtr<BackingStore> store);
    // An empty raster over a new store with that much memory reserved.
    RawImage(const std::string& name, size_t initialSize);
    ~RawImage() override;

    // Nothing is written to the store until writeHeader().
    using Image::setBPC;
    using Image::setColourMode;
    using Image::setComponents;
    using Image::setHeight;
    using Image::setIsIndexed;
    using Image::setScaleX;
    using Image::setScaleY;
    using Image::setWidth;
    // Palette data size, bytes per entry and the mode of one entry (not the indexed flag). Once
    // a header is written the palette's room is fixed: a larger size throws Exception
    // "Cannot increase palette data length" and changes nothing.
    void setPaletteInfo(size_t size, unsigned int comps, int format);

    // Where the pixel rows begin; 0 until the first writeHeader().
    size_t getHeaderOffset() const { return header_.dataOffset; }
    // Writes the header (and palette header) at the start of the store and reserves room for
    // the whole raster, leaving the store behind the headers. The data offset is fixed by the
    // first call. A raster beyond the pixel limit throws Exception before anything is reserved.
    void writeHeader();
    // Writes `size` bytes from the data offset on; the store's position is kept.
    void writeImageData(const unsigned char* data, size_t size);
    // Writes the palette (getPaletteDataSize() bytes) when indexed; the position is kept.
    void writePaletteData(const unsigned char* data);
    // The store positioned at the first row.
    SmartPtr<BackingStore> getImageData();
    // The store positioned at the palette; null when not indexed.
    SmartPtr<BackingStore> getPaletteData();

    SmartPtr<Image> getRawImage() override { return this; }
    // False only for a store that is not a raster (see the store constructor).
    bool good() const override { return !badHeader_; }

    // The image as a 32-bit top-down DIB section made on the window's DC (blue, green, red and
    // alpha bytes, alpha as stored): made on the first call, then the same handle. The image owns
    // the bitmap and deletes it when it goes; callers never delete it. Null when no section can
    // be made; a later call tries again.
    HBITMAP convertToHBITMAP(HWND window);
    // A new RGB image (named id + "premultiplyAlpha"): each pixel composited over `background`
    // by its alpha. Pixels of an image without alpha are opaque and keep their colour.
    SmartPtr<RawImage> premultiplyAlpha(const Colour& background);
    // A new image (named id + "flipVertical") with the rows in reverse order; an indexed
    // image's palette is left for copyPaletteData.
    SmartPtr<RawImage> flipVertical();
    // The image in another colour mode at 8 bits per component (named id + "formtChange");
    // the image itself when it already has that mode; null for CMYK, CMYKAlpha and a mode
    // outside the enumeration. Sources without alpha give alpha 255.
    SmartPtr<RawImage> changeFormat(ColourMode mode);
    // Fills this image's palette from the source's when both are indexed.
    void copyPaletteData(SmartPtr<Image> source);

protected:
    void readHeader();

private:
    // Whether the records just read describe a raster the store holds whole.
    bool consistent(const RawHeader& header, const RawPaletteHeader& palette) const;

    RawHeader header_;
    RawPaletteHeader paletteHeader_;
    bool badHeader_ = false;
    HBITMAP bitmap_ = nullptr;
};

// The raster with its colours in red, green, blue order: an 8-bit direct-colour raster in BGR,
// BGRA, ARGB or ABGR converted to RGB or RGBA (as changeFormat names it), any other the raster
// itself.
SmartPtr<RawImage> inRgbOrder(SmartPtr<RawImage> image);

// The indexed image in direct colour (named id + "expandPalette"), each index replaced by its
// palette entry; an index beyond the palette gives zero bytes. The image itself when it is not
// indexed. Throws Exception for indices of more than one component or more than 8 bits.
SmartPtr<RawImage> expandPalette(SmartPtr<RawImage> image);

} // namespace Qvist
