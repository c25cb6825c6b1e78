// Reads arbitrary bytes as a TIFF file, decodes what the reader accepts and encodes the result
// again.
#include "core/BackingStore.h"
#include "core/Exception.h"
#include "resources/RawImage.h"
#include "resources/TiffImage.h"
#include "sdk/tests/support/StoreText.h"
#include "ui/components/Toolkit.h"

#include <cstdint>
#include <string>

using namespace Qvist;

namespace {

constexpr uint64_t kLargestEncoded = uint64_t(1) << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Pictures as the toolkit takes them: a header may claim any size up to the page limit.
    Image::setPixelLimit(XUL::Toolkit::kMaxPicturePixels);
    SmartPtr<BackingStore> store =
        QvTesting::storeWithText(std::string(reinterpret_cast<const char*>(data), size));
    SmartPtr<TiffImage> tiff(new TiffImage("fuzz.tif", store));
    SmartPtr<RawImage> raw = tiff->getRawImage();
    // The writer's one strip per row makes tall pictures slow to encode, not wrong: the raster
    // is encoded again when it is small.
    if (!raw || uint64_t(raw->getWidth()) * uint64_t(raw->getHeight()) > kLargestEncoded)
        return 0;
    try {
        TiffImage::compress(raw);
    } catch (const Exception&) {
        // A palette that does not fit its indices.
    }
    return 0;
}
