// A PNG file over the PNG library. A reader is made from a store holding the file and decodes it
// on each getRawImage(); a writer is made by compress() from a raw image and holds the encoded
// file. Scales come from the pHYs chunk against the reader's reference resolution (96 here).
#pragma once
#include "core/BackingStore.h"
#include "resources/Image.h"
#include "resources/StoreCursor.h"

#include <cstdint>
#include <string>

// The PNG library's records, as its header names them.
struct png_struct_def;
struct png_info_def;
struct png_color_8_struct;

namespace Qvist {

class RawImage;

class PngImage : public Image {
public:
    // A reader: opens the file at the store's start. A store that holds no PNG, or one beyond
    // the pixel limit, gives an image that is not good().
    PngImage(const std::string& name, SmartPtr<BackingStore> store, float referenceDpi);
    ~PngImage() override;

    // Whether the library's records exist: a reader that opened and met no library error.
    bool good() const override { return png_ && info_; }
    // Asks the reader for another pixel layout before getRawImage(). An indexed reader first
    // becomes a direct-colour one at 8 bits (every request, the current mode too). From RGB
    // only BGR is offered; from RGBA, RGB, BGR, BGRA, ARGB and ABGR; from Gray, RGB and BGR.
    // False for any other pair, which changes nothing more.
    bool setDecompressColourMode(ColourMode mode);
    // The decoded raster (named name + ".rim"), then the reader opens its file anew, so that
    // every call decodes again from the file's own layout. Null for a writer, a reader that is
    // not good(), or a library error, which leaves the reader not good(). Throws Exception when
    // the library's rows would not fit the raster's.
    SmartPtr<Image> getRawImage() override;
    // A new store holding the embedded ICC profile; null without one.
    SmartPtr<BackingStore> getICCProfile();

    png_struct_def* get_pngStructp() const { return png_; }
    png_info_def* get_pngInfo() const { return info_; }
    size_t getBytesPerRow() const { return bytesPerRow_; }
    bool isSigBit() const { return hasSigBit_; }

    // A new PngImage holding the source encoded at zlib level 9, with pHYs for the reference
    // resolution, named after the source with ".png"; null for a null source, a source the
    // format has no layout for, or a library error. The result holds only the file: it is not
    // good() and has no raw image.
    static SmartPtr<Image> compress(SmartPtr<RawImage> source, float referenceDpi);
    // For callers that write the rows themselves: a writer on the store with the header chunks
    // written (pHYs from the pixels per metre when given, else from the scales at 96 dots per
    // inch; sBIT from `significantBits`). The caller sets its own recovery point
    // (setjmp(png_jmpbuf(*state))) before writing rows and the end, and destroys the records.
    // False, with both records null, for a null store or a library error.
    static bool setupCompressInfo(long width, long height, int components, int bitDepth,
                                  float xPixelsPerMetre, float yPixelsPerMetre, float scaleX, float scaleY,
                                  png_color_8_struct* significantBits, ColourMode mode,
                                  SmartPtr<BackingStore> store, png_struct_def** state, png_info_def** info);

private:
    // A writer with the source's geometry, writing into a new empty store.
    PngImage(const std::string& name, SmartPtr<Image> source, float referenceDpi);

    // Reads the file's header chunks from the store's start and takes the geometry from them.
    void open();
    // Destroys the library's records.
    void close();
    // Closes and opens the file again, geometry reset from the file.
    void reopen();
    bool writeFile(RawImage& source);

    struct SignificantBits {
        uint8_t red = 0, green = 0, blue = 0, gray = 0, alpha = 0;
    };

    bool reading_;
    float referenceDpi_;
    png_struct_def* png_ = nullptr;
    png_info_def* info_ = nullptr;
    png_info_def* endInfo_ = nullptr;
    // The reader's place in the file.
    StoreCursor cursor_;
    uint32_t xPixelsPerMetre_ = 0;
    uint32_t yPixelsPerMetre_ = 0;
    int passes_ = 1;
    size_t bytesPerRow_ = 0;
    SignificantBits significantBits_;
    bool hasSigBit_ = false;
};

} // namespace Qvist
