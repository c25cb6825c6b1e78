// Reads arbitrary bytes as a JPEG XR file and decodes what the codec accepts, colour-managed
// when the file carries a profile.
#include "core/BackingStore.h"
#include "resources/RawImage.h"
#include "resources/WdpImage.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/PlatformRoot.h"
#include "ui/components/Toolkit.h"

#include <cstdint>
#include <string>

using namespace Qvist;

// The codec keeps the tile decoder it set up when a frame's data turns out broken half-way, and
// its release does not free it: that leak is the codec's own, not ours, and is not reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:ImageStrDecInit\nleak:libjpegxr.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QvTesting::PlatformRoot root; // the colour folder with sRGB lives under it
    // Pictures as the toolkit takes them: a header may claim any size up to the picture limit.
    Image::setPixelLimit(XUL::Toolkit::kMaxPicturePixels);
    SmartPtr<BackingStore> store =
        QvTesting::storeWithText(std::string(reinterpret_cast<const char*>(data), size));
    SmartPtr<WdpImage> image(new WdpImage("fuzz", store, nullptr));
    image->getRawImage();
    return 0;
}
