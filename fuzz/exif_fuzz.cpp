// Reads arbitrary bytes as the TIFF structure of an Exif segment for its resolution.
#include "resources/JpegImage.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact copy, so that a read past the data is a read past an allocation.
    const std::vector<unsigned char> bytes(data, data + size);
    float x = 1.0f, y = 1.0f;
    unsigned short unit = 1;
    Qvist::JpegImage::extractResolution(bytes.data(), bytes.size(), &x, &y, &unit);
    return 0;
}
