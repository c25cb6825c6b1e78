// A PNG file, read from its store; getRawImage() decodes it to 8 bits per component (RGB, RGBA,
// Gray or GrayAlpha).
#pragma once
#include "core/BackingStore.h"
#include "resources/Image.h"

#include <string>

namespace Qvist {

class PngImage : public Image {
public:
    // Reads the file's header. A file that is no PNG is not
    // good(); one beyond the pixel limit is not good either. The reference resolution is that of the reader
    // (96 for the user interface).
    PngImage(const std::string& name, SmartPtr<BackingStore> store, float referenceDpi);
    ~PngImage() override;

    bool good() const override { return good_; }
    // The decoded raster (named name + ".rim"), or null when the file cannot be decoded.
    SmartPtr<Image> getRawImage() override;

private:
    bool good_ = false;
};

} // namespace Qvist
