// A JPEG XR file (".wdp") over the JPEG XR codec. Construction reads the header of frame 0
// (size, resolution, pixel format); getRawImage() decodes that frame into an 8-bit raster
// (24-bit RGB, 32-bit RGBA or 8-bit grey), colour-managed to sRGB when the file carries a
// profile. Colour is premultiplied by alpha in every raster with alpha.
#pragma once
#include "core/BackingStore.h"
#include "resources/Image.h"
#include "resources/PixelFormatRowConverter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct tagPKImageDecode;

namespace Qvist {

class RawImage;

class WdpImage : public Image {
public:
    // Reads the header of `data`; `profile`, when set, stands for a profile embedded in the
    // file in the header pass. A file the codec refuses leaves geometry 0 and scales 1.0.
    WdpImage(const std::string& name, SmartPtr<BackingStore> data, SmartPtr<BackingStore> profile);
    ~WdpImage() override;

    bool good() const override { return true; }
    // Frame 0 decoded afresh into a new raster named id + ".wdp"; null when the codec, the
    // format or the pixel limit refuses it. A row that fails to convert ends the raster there.
    SmartPtr<Image> getRawImage() override;
    // A WdpImage named id + ".wdp" over a new, empty store: nothing is encoded.
    static SmartPtr<Image> compress(SmartPtr<RawImage> raw);

    const PixelFormatId& getPixelFormat() const;
    size_t getInputBytesPerRow() const;
    size_t getOutputBytesPerRow() const;
    tagPKImageDecode* getImageDecoder() const;
    tagPKFormatRowConverter* getRowConverter() const;
    float getResX() const;
    float getResY() const;

    using Image::setBPC;
    using Image::setColourMode;
    using Image::setComponents;
    using Image::setHeight;
    using Image::setScaleX;
    using Image::setScaleY;
    using Image::setWidth;

private:
    struct DecodeState;
    enum class Mode { Header, Full };
    // The header pass (keeps decoder and converters) or a full decode (returns the raster).
    SmartPtr<Image> decode(Mode mode, SmartPtr<BackingStore> profile);

    std::unique_ptr<DecodeState> state_;
};

} // namespace Qvist
