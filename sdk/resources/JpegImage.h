// A JPEG file over the JPEG library. A decoder is made from a store holding the file, reads its
// header at once and decodes it on the first getRawImage(); an encoder is made by compress()
// from a raw image and holds the encoded file. Scales come from the JFIF header or, when it
// has one, the Exif segment. Library errors are thrown as JpegException "JPEG error", with the
// library's own message logged once at Warning; library warnings go nowhere.
#pragma once
#include "core/BackingStore.h"
#include "resources/Image.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The JPEG library's records, as its header names them.
struct jpeg_decompress_struct;
struct jpeg_compress_struct;
struct jpeg_error_mgr;

namespace Qvist {

class RawImage;

class JpegImage : public Image {
public:
    // A decoder: reads the header from the store's start. Throws JpegException for a header the
    // library refuses; a colour space without a layout here, or a picture beyond the pixel
    // limit, gives an image that is not good().
    JpegImage(const std::string& name, SmartPtr<BackingStore> store);
    ~JpegImage() override;

    bool good() const override { return !error_; }
    void setJpegError(bool error) { error_ = error; }
    // Chooses the decoder's output (RGB, Gray or CMYK; other modes are ignored) before
    // getRawImage(). A CMYK file asked for anything else is no longer good().
    void setDecompressColourMode(ColourMode mode);
    // Kept on the image; compress() takes its own quality.
    void setQuality(int quality) { quality_ = quality; }
    int getQuality() const { return quality_; }
    jpeg_decompress_struct* get_decompressInfo();

    // The decoded raster, named as this image, made on the first call and the same object on
    // every later one; null for an encoder or an image that is not good(). Throws JpegException
    // when decoding fails (nothing is kept); an error while finishing leaves the image not
    // good() and the raster as decoded.
    SmartPtr<Image> getRawImage() override;

    // A new JpegImage holding the source encoded (quality -1: the library's default), named
    // after the source with ".jpg". 8-bit grey sources are encoded as they are and 8-bit
    // three-component sources as RGB (other orders converted first); any other source, or a
    // library error, gives null.
    static SmartPtr<Image> compress(SmartPtr<RawImage> source, int quality);
    // For callers that drive the library themselves: the caller's record and error manager set
    // up on the store with the library's standard error routines, its defaults, the quality
    // (unless -1) and the JFIF fields (version jfifMajor.jfifMinor when hasJfif, else 1.1). The
    // store must live as long as the record. False, doing nothing, for a null argument.
    static bool setupCompressInfo(long width, long height, int components, float yDensity, float xDensity,
                                  int hasJfif, unsigned short jfifMajor, unsigned short jfifMinor,
                                  unsigned short densityUnit, int writeAdobe, SmartPtr<BackingStore> store,
                                  jpeg_compress_struct* record, jpeg_error_mgr* errors, int quality);
    // The resolution an Exif segment's TIFF structure (from its byte-order mark on) gives:
    // XResolution, YResolution and the unit (2 for centimetres, else 1). True once all three
    // are found; the outputs keep what was stored before a false result.
    static bool extractResolution(const unsigned char* data, size_t length, float* xRes, float* yRes,
                                  unsigned short* unit);

    // The library's records and their stream over the store.
    struct Codec;

private:
    // An encoder with the source's geometry, writing into a new empty store.
    JpegImage(const std::string& name, SmartPtr<Image> source);

    void readHeader();
    void takeResolution();
    // Marks the image not good(), logs the library's message and throws JpegException.
    [[noreturn]] void fail();

    std::unique_ptr<Codec> codec_;
    bool decoder_;
    bool error_ = false;
    SmartPtr<Image> raw_;
    int quality_ = -1;
    uint16_t xDensity_ = 0;
    uint16_t yDensity_ = 0;
};

} // namespace Qvist
