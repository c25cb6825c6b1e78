// A TIFF file over the TIFF library, read and written through the image's own store (no file is
// touched). A reader decodes the file's strips on each getRawImage(); compress() encodes a raw
// image as an LZW-compressed TIFF with one row per strip. The library's warnings and errors are
// not shown anywhere.
#pragma once
#include "core/BackingStore.h"
#include "resources/Image.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The TIFF library's handle, as its header names it.
struct tiff;

namespace Qvist {

class RawImage;

class TiffImage : public Image {
public:
    // A reader over the store, which it keeps open until it goes. A store the library cannot
    // open gives an image that is not good(), with geometry 0, scales 1.0 and mode RGB.
    TiffImage(const std::string& name, SmartPtr<BackingStore> data);
    ~TiffImage() override;

    // Whether a reader is open.
    bool good() const override { return tiff_ != nullptr; }
    // The file's strips decoded into a new raster (named name + ".rim") with its header written:
    // samples interleaved at the file's depth, rows packed; palette files stay indexed with
    // their colour map, min-is-white grey is turned into min-is-black. A strip the library
    // cannot decode leaves its rows zero. Null without a reader, for a depth other than 1, 2,
    // 4, 8 or 16, more than five samples a pixel, or a raster beyond the pixel limit.
    SmartPtr<Image> getRawImage() override;

    // A new TiffImage (named id + ".tif") holding the raster encoded with LZW, one row per
    // strip, at its scales as dots per inch. Indexed rasters are written in direct colour; rows
    // of fewer than 8 bits are given one byte per sample and packed from their top bits; 16-bit
    // samples are written as they are. Null for a null source or when the library fails.
    static SmartPtr<Image> compress(SmartPtr<RawImage> source);
    // For callers that write the strips themselves: a writer on `out` (which must live as long
    // as it) with the tags set, in *tif; the caller writes the strips and closes it. The five
    // arguments after resUnit are not used. False for a null store or a writer that does not
    // open.
    static bool setupCompressInfo(long width, long height, int samplesPerPixel, int bitsPerSample, float xRes,
                                  float yRes, int hasXRes, int hasYRes, int hasResUnit, int resUnit,
                                  ColourMode, int, unsigned int, int, unsigned short,
                                  SmartPtr<BackingStore> out, bool extraSamples, tiff** tif);

    tiff* getTiff() const { return tiff_; }
    int getHasSubFileType() const { return hasSubfileType_; }
    unsigned int getSubfileType() const { return subfileType_; }
    int getHasFillOrder() const { return hasFillOrder_; }
    unsigned short getFillOrder() const { return fillOrder_; }
    int getHasResX() const { return hasResX_; }
    int getHasResY() const { return hasResY_; }
    long getResX() const { return resX_; }
    long getResY() const { return resY_; }
    int getHasResUnit() const { return hasResUnit_; }
    int getResUnit() const { return resUnit_; }
    int getPhotometric() const { return photometric_; }
    unsigned int getNumStrips() const { return numStrips_; }
    int getRowsPerStrip() const { return rowsPerStrip_; }
    size_t getBytesPerRow() const { return bytesPerRow_; }

    void setHasSubFileType(int has) { hasSubfileType_ = has; }
    void setHasFillOrder(int has) { hasFillOrder_ = has; }
    void setHasXRes(int has) { hasResX_ = has; }
    void setHasYRes(int has) { hasResY_ = has; }
    void setHasResUnit(int has) { hasResUnit_ = has; }
    void setResUnit(int unit) { resUnit_ = unit; }
    void setResX(long res) { resX_ = static_cast<int32_t>(res); }
    void setResY(long res) { resY_ = static_cast<int32_t>(res); }

private:
    // A writer's image with the source's geometry and a new, empty memory store; no reader.
    TiffImage(const std::string& name, SmartPtr<Image> source);

    void readFields();
    bool writeRows(tiff* writer, RawImage& source);

    tiff* tiff_ = nullptr;
    int32_t resX_ = 0;
    int32_t resY_ = 0;
    uint16_t photometric_ = 2;
    int32_t resUnit_ = 2;
    int32_t hasSubfileType_ = 0;
    uint32_t subfileType_ = 0;
    int32_t hasFillOrder_ = 0;
    uint16_t fillOrder_ = 0;
    int32_t hasResX_ = 0;
    int32_t hasResY_ = 0;
    int32_t hasResUnit_ = 0;
    size_t bytesPerRow_ = 0;
    uint32_t numStrips_ = 0;
    int32_t rowsPerStrip_ = 0;
    // Separate planes of samples (PlanarConfiguration 2).
    bool planar_ = false;
    std::string typeText_;
};

} // namespace Qvist
