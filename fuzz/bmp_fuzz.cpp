// Reads arbitrary bytes as a BMP file and decodes what the reader accepts.
#include "core/BackingStore.h"
#include "resources/BmpImage.h"
#include "sdk/tests/support/StoreText.h"
#include "ui/components/Toolkit.h"

#include <cstdint>
#include <string>

using namespace Qvist;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Pictures as the toolkit takes them: a header may claim any size up to the page limit.
    Image::setPixelLimit(XUL::Toolkit::kMaxPicturePixels);
    SmartPtr<BackingStore> store =
        QvTesting::storeWithText(std::string(reinterpret_cast<const char*>(data), size));
    SmartPtr<BmpImage> bmp(new BmpImage("fuzz.bmp", store));
    if (bmp->good())
        bmp->getRawImage();
    return 0;
}
