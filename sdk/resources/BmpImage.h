// A Windows BMP file, read by the framework's own reader: uncompressed 4-, 8-, 24- and 32-bit
// files and 8-bit run-length files decode to BGR rasters at 8 bits per component.
#pragma once
#include "core/BackingStore.h"
#include "resources/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qvist {

class BmpImage : public Image {
public:
    // Reads the file and info headers. A variant the reader does not take (1 or 16 bits, bit
    // fields, 4-bit run lengths), or headers that do not fit the file, a width that is not
    // positive or a picture beyond the pixel limit, give an image that is not good().
    BmpImage(const std::string& name, SmartPtr<BackingStore> store);
    ~BmpImage() override;

    bool good() const override { return good_; }
    // A new BGR raster (named name + ".rim") decoded from the file, top row first; null when
    // not good(). Bytes missing at the end of a short file read as zero, and so do the pixels
    // run-length data never reaches.
    SmartPtr<Image> getRawImage() override;

    // The fields of the headers the reader uses.
    struct Headers {
        uint32_t pixelOffset = 0;
        uint32_t infoSize = 0;
        int32_t width = 0;
        int32_t height = 0;
        uint16_t bitsPerPixel = 0;
        uint32_t compression = 0;
    };

private:
    // The colour table: 2^bits entries of blue, green, red and a reserved byte.
    std::vector<uint8_t> colourTable() const;
    // The pixel data into a whole raster of height × stride bytes, top row first: uncompressed
    // rows, or run-length data.
    void decodeRows(std::vector<uint8_t>& raster, const std::vector<uint8_t>& table) const;
    void decodeRunLengths(std::vector<uint8_t>& raster, const std::vector<uint8_t>& table) const;

    Headers headers_;
    // Rows stored top row first (a negative height in the file).
    bool topDown_ = false;
    bool good_ = false;
};

} // namespace Qvist
