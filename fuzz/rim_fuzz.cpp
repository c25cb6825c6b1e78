// Reads arbitrary bytes as a raw raster store and runs every pixel operation over what opens:
// a store is either refused or holds its whole raster, and no operation reads past it.
#include "core/BackingStore.h"
#include "core/Exception.h"
#include "fuzz/support/FuzzSupport.h"
#include "resources/RawImage.h"

#include <cstdint>

using Qvist::SmartPtr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QvFuzz::runRoot();
    SmartPtr<Qvist::BackingStore> store(new Qvist::BackingStore(0, nullptr));
    if (size > 0)
        store->write(reinterpret_cast<const char*>(data), size);
    SmartPtr<Qvist::RawImage> image(new Qvist::RawImage("fuzz.rim", store));
    const uint64_t rows = uint64_t(image->getHeight()) * image->getStride();
    QvFuzz::check(!image->good() || image->getHeaderOffset() + rows <= size);
    QvFuzz::check(image->good() || (image->getWidth() == 0 && image->getHeight() == 0));
    image->getImageData();
    try {
        for (int mode = Qvist::RGB; mode <= Qvist::CMYKAlpha; ++mode)
            image->changeFormat(static_cast<Qvist::ColourMode>(mode));
        image->premultiplyAlpha(Qvist::Colour(255, 255, 255));
        SmartPtr<Qvist::RawImage> flipped = image->flipVertical();
        flipped->copyPaletteData(SmartPtr<Qvist::Image>(image));
        Qvist::expandPalette(image);
    } catch (const Qvist::Exception&) {
        // Palettes of more than one component or more than 8 bits are refused by exception.
    }
    image->convertToHBITMAP(nullptr);
    return 0;
}
