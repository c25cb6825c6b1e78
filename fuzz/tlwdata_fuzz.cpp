// The enhanced pattern's data file from arbitrary bytes, in both kinds of image: a header that
// does not hold up is refused before anything is allocated, and an image, when there is one,
// is within the page and holds a whole raster.
#include "secpattern/SubfilterHSPEnhanced.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    for (const bool bitonal : {true, false}) {
        Qvist::SmartPtr<Qvist::RawImage> image =
            SubfilterHSPEnhanced::patternImageOf(file, bitonal, 600, 800);
        if (!image)
            continue;
        if (image->getWidth() <= 0 || image->getWidth() > 800 || image->getHeight() <= 0 ||
            image->getHeight() > 800)
            std::abort();
        const size_t rows = image->getStride() * size_t(image->getHeight());
        if (image->getImageData()->size() < rows)
            std::abort();
    }
    return 0;
}
