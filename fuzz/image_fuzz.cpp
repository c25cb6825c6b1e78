// Reads arbitrary bytes as a PNG file and as a JPEG file, asks each decoder for every colour mode
// and for the embedded profile, decodes what the readers accept and encodes the result again.
#include "core/BackingStore.h"
#include "core/Exceptions.h"
#include "resources/JpegImage.h"
#include "resources/PngImage.h"
#include "resources/RawImage.h"
#include "sdk/tests/support/StoreText.h"
#include "ui/components/Toolkit.h"

#include <cstdint>
#include <string>

using namespace Qvist;

namespace {

// Encodes a decoded raster in both formats.
void encodeAgain(SmartPtr<RawImage> raw) {
    if (!raw)
        return;
    PngImage::compress(raw, 96.0f);
    try {
        JpegImage::compress(raw, 75);
    } catch (const Exception&) {
        // An inconsistent palette.
    }
}

void readPng(SmartPtr<BackingStore> store, ColourMode mode) {
    SmartPtr<PngImage> png(new PngImage("fuzz.png", store, 96.0f));
    png->getICCProfile();
    png->setDecompressColourMode(mode);
    try {
        encodeAgain(png->getRawImage());
    } catch (const Exception&) {
        // Rows that do not fit the raster.
    }
}

void readJpeg(SmartPtr<BackingStore> store, ColourMode mode) {
    try {
        SmartPtr<JpegImage> jpeg(new JpegImage("fuzz.jpg", store));
        jpeg->setDecompressColourMode(mode);
        encodeAgain(jpeg->getRawImage());
    } catch (const JpegException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Pictures as the toolkit takes them: a header may claim any size up to the page limit,
    // which would make each run reserve hundreds of megabytes.
    Image::setPixelLimit(XUL::Toolkit::kMaxPicturePixels);
    SmartPtr<BackingStore> store =
        QvTesting::storeWithText(std::string(reinterpret_cast<const char*>(data), size));
    // The file's own layout, then each mode a reader may be asked for.
    readPng(store, ColourMode(-1));
    readJpeg(store, ColourMode(-1));
    for (int mode = RGB; mode <= CMYKAlpha; ++mode) {
        readPng(store, ColourMode(mode));
        readJpeg(store, ColourMode(mode));
    }
    return 0;
}
