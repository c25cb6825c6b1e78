// A decoded raster: rows of getStride() bytes, top row first, one byte per component, held in
// the image's store.
#pragma once
#include "core/BackingStore.h"
#include "core/Colour.h"
#include "resources/Image.h"

#include "windows.h"

#include <cstddef>
#include <string>

namespace Qvist {

class RawImage : public Image {
public:
    // A raster of the given geometry at 8 bits per component; its producer writes the rows.
    RawImage(const std::string& name, int32_t width, int32_t height, ColourMode mode);
    ~RawImage() override;

    bool good() const override { return true; }
    SmartPtr<Image> getRawImage() override { return this; }

    // The store of the pixel rows, positioned at the first row.
    SmartPtr<BackingStore> getImageData();
    // Writes `size` bytes of rows from the first row on.
    void writeImageData(const unsigned char* data, size_t size);

    // The image in another colour mode (named id + "formtChange"); the image itself when it
    // already has that mode; null for CMYK and CMYKAlpha, and for a mode outside the enumeration.
    SmartPtr<RawImage> changeFormat(ColourMode mode);
    // A new RGB image (named id + "premultiplyAlpha"): each pixel composited over `background`
    // by its alpha; an image without alpha gives the background colour everywhere.
    SmartPtr<RawImage> premultiplyAlpha(const Colour& background);
    // The image as a 32-bit top-down DIB section made on the window's DC (blue, green, red and
    // alpha bytes, alpha as stored): made on the first call, then the same handle. The image owns
    // the bitmap and deletes it when it goes; callers never delete it. Null when no section can
    // be made.
    HBITMAP convertToHBITMAP(HWND window);

private:
    SmartPtr<BackingStore> data_;
    HBITMAP bitmap_ = nullptr;
};

} // namespace Qvist
