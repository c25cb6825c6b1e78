// A raster picture: its geometry and sample layout, under the resource id it was loaded as.
// Decoders keep the encoded file; getRawImage() gives the decoded pixels as a RawImage.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "resources/ColourMode.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Qvist {

class Image : public RefCount {
public:
    ~Image() override;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    const std::string& getId() const { return id_; }
    int32_t getWidth() const { return width_; }
    int32_t getHeight() const { return height_; }
    int32_t getComponents() const { return components_; }
    int32_t getBPC() const { return bitsPerComponent_; }
    ColourMode getColourMode() const { return colourMode_; }
    bool hasAlpha() const { return Qvist::hasAlpha(colourMode_); }
    // Bytes of one row; rows are not padded.
    size_t getStride() const;

    // Whether the picture could be read.
    virtual bool good() const = 0;
    // The decoded pixels (a RawImage), or null when they cannot be had.
    virtual SmartPtr<Image> getRawImage() = 0;

    // Pictures come from packages: a decoder refuses one larger than this before it allocates
    // anything for the pixels.
    static constexpr uint32_t kMaxSide = 16384;
    static constexpr uint64_t kMaxPixels = uint64_t(1) << 25;
    static bool withinDecodeLimit(uint32_t width, uint32_t height);

protected:
    explicit Image(const std::string& id);
    // Geometry at 8 bits per component, with the components of the mode.
    void setGeometry(int32_t width, int32_t height, ColourMode mode);

private:
    std::string id_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t components_ = 0;
    int32_t bitsPerComponent_ = 0;
    ColourMode colourMode_ = RGB;
};

} // namespace Qvist
