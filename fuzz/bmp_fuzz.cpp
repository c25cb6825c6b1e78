// Reads arbitrary bytes as a BMP file and decodes what the reader accepts.
#include "core/BackingStore.h"
#include "resources/BmpImage.h"
#include "ui/components/Toolkit.h"

#include <cstdint>

using namespace Qvist;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Pictures as the toolkit takes them: a header may claim any size up to the page limit.
    Image::setPixelLimit(XUL::Toolkit::kMaxPicturePixels);
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    if (size > 0)
        store->write(reinterpret_cast<const char*>(data), size);
    store->seekStart(0);
    SmartPtr<BmpImage> bmp(new BmpImage("fuzz.bmp", store));
    if (bmp->good())
        bmp->getRawImage();
    return 0;
}
