// A JPEG file, read from its store; getRawImage() decodes it to RGB, Gray or CMYK at 8 bits
// per component. Errors are thrown as JpegException.
#pragma once
#include "core/BackingStore.h"
#include "resources/Image.h"

#include <string>

namespace Qvist {

class JpegImage : public Image {
public:
    // Reads the file's header; throws JpegException for a file that is no JPEG or is beyond
    // the pixel limit.
    JpegImage(const std::string& name, SmartPtr<BackingStore> store);
    ~JpegImage() override;

    bool good() const override { return true; }
    // The decoded raster (named name + ".rim"); throws JpegException when decoding fails.
    SmartPtr<Image> getRawImage() override;
};

} // namespace Qvist
