// Reads arbitrary bytes as a PNG file and as a JPEG file and decodes what the readers accept.
#include "core/BackingStore.h"
#include "core/Exceptions.h"
#include "resources/JpegImage.h"
#include "resources/PngImage.h"
#include "ui/components/Toolkit.h"

#include <cstdint>

using Qvist::SmartPtr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Pictures as the toolkit takes them: a header may claim any size up to the page limit,
    // which would make each run reserve hundreds of megabytes.
    Qvist::Image::setPixelLimit(Qvist::XUL::Toolkit::kMaxPicturePixels);
    SmartPtr<Qvist::BackingStore> store(new Qvist::BackingStore(0, nullptr));
    if (size > 0)
        store->write(reinterpret_cast<const char*>(data), size);
    SmartPtr<Qvist::PngImage> png(new Qvist::PngImage("fuzz.png", store, 96.0f));
    if (png->good())
        png->getRawImage();
    try {
        SmartPtr<Qvist::JpegImage> jpeg(new Qvist::JpegImage("fuzz.jpg", store));
        jpeg->getRawImage();
    } catch (const Qvist::JpegException&) {
    }
    return 0;
}
