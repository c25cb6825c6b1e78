// A decoded raster: rows of getStride() bytes, top row first, one byte per component, held in
// the image's store.
#pragma once
#include "core/BackingStore.h"
#include "resources/Image.h"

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

private:
    SmartPtr<BackingStore> data_;
};

} // namespace Qvist
