// A raster picture as a document resource: its geometry and sample layout, and one data store.
// File formats keep the encoded file in the store and decode it on request; getRawImage() gives
// the decoded pixels as a RawImage, whose store holds the ".rim" raster itself.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"
#include "resources/ColourMode.h"
#include "resources/Resource.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Qvist {

class Image : public Resource {
public:
    ~Image() override;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int32_t getWidth() const { return width_; }
    int32_t getHeight() const { return height_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    int getComponents() const { return components_; }
    int getBPC() const { return bitsPerComponent_; }
    int getBPP() const { return bitsPerComponent_ * components_; }
    // Bytes of one row; rows are not padded. Packed rows of 1, 2 and 4 bits round up.
    size_t getStride() const;
    bool isIndexed() const { return indexed_; }
    int getIndexedImageFormat() const { return indexedImageFormat_; }
    int getPaletteComps() const { return paletteComps_; }
    size_t getPaletteDataSize() const { return paletteDataSize_; }
    bool hasAlpha() const { return Qvist::hasAlpha(colourMode_); }
    ColourMode getColourMode() const { return colourMode_; }

    // The data store itself; its position is not changed.
    SmartPtr<BackingStore> getData() override { return data_; }
    // A node "Image" with the attributes id, ext and type, in that order.
    SmartPtr<Dom::INode> getXMLRepr() override;

    // Whether the picture is usable.
    virtual bool good() const = 0;
    // The decoded pixels (a RawImage), or null when they cannot be had.
    virtual SmartPtr<Image> getRawImage() = 0;

    // The stride rule for any geometry, in 64 bits; 0 when a value is not positive.
    static uint64_t strideOf(int64_t width, int64_t components, int64_t bitsPerComponent);

    // The one pixel limit of every decoder: a raster with more pixels is refused before any
    // memory is reserved for it. Page images are bounded by the process's limit, which starts
    // at kDefaultPixelLimit (an A3 page at 1200 dpi fits); the toolkit applies its own, smaller
    // picture limit on top.
    static constexpr uint64_t kDefaultPixelLimit = uint64_t(1) << 28;
    static uint64_t getPixelLimit();
    static void setPixelLimit(uint64_t pixels);
    // Both sides positive and at most `limit` pixels in all.
    static bool withinPixelLimit(int64_t width, int64_t height, uint64_t limit);
    static bool withinPixelLimit(int64_t width, int64_t height) {
        return withinPixelLimit(width, height, getPixelLimit());
    }

protected:
    // An empty store; every number 0, not indexed, scales 1.0.
    Image(const std::string& type, const std::string& ext, const std::string& id);
    // As above, with the source's geometry, mode and scales, and its palette description when
    // it is indexed; the source's data is not copied.
    Image(const std::string& type, const std::string& ext, const std::string& id, SmartPtr<Image> source);

    void setWidth(int32_t width) { width_ = width; }
    void setHeight(int32_t height) { height_ = height; }
    void setComponents(int components) { components_ = components; }
    void setBPC(int bits) { bitsPerComponent_ = bits; }
    void setColourMode(ColourMode mode) { colourMode_ = mode; }
    void setIsIndexed(bool indexed) { indexed_ = indexed; }
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }
    void setPaletteFields(size_t size, int comps, int format);
    // Geometry at 8 bits per component, with the components of the mode.
    void setGeometry(int32_t width, int32_t height, ColourMode mode);
    // Every field back to its constructed value; the store stays.
    void clearGeometry();
    // Replaces the store (an empty one for null).
    void setData(SmartPtr<BackingStore> data);
    BackingStore& store() const { return *data_; }
    // The name of an encoded copy: the id up to its last "." (the whole id without one),
    // followed by the extension.
    static std::string renamed(const std::string& id, const std::string& extension);

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    int components_ = 0;
    int bitsPerComponent_ = 0;
    bool indexed_ = false;
    ColourMode colourMode_ = RGB;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    int indexedImageFormat_ = 0;
    size_t paletteDataSize_ = 0;
    int paletteComps_ = 0;
    SmartPtr<BackingStore> data_;
};

} // namespace Qvist
