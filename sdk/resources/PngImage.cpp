#include "resources/PngImage.h"

#include "resources/RawImage.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace Qvist {

namespace {

// Everything a decoding pass shares with libpng's callbacks. Plain data only: a library error
// leaves the pass through longjmp, which must not skip any destructor.
struct PngPass {
    const unsigned char* data;
    size_t size;
    size_t pos;
    // Filled by the header pass.
    uint32_t width;
    uint32_t height;
    int colourType;
    int channels;
    size_t rowBytes;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    PngPass* pass = static_cast<PngPass*>(png_get_io_ptr(png));
    if (length > pass->size - pass->pos)
        png_error(png, "read past the end of the file");
    std::memcpy(out, pass->data + pass->pos, length);
    pass->pos += length;
}

void onError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Reads the header with the transforms to 8-bit direct colour, and then, when `pixels` is not
// null, every row into it (height rows of pass->rowBytes). False on any library error.
bool runPngPass(PngPass* pass, unsigned char* pixels) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    pass->pos = 0;
    png_set_read_fn(png, pass, readFromMemory);
    png_read_info(png, info);
    if (!Image::withinPixelLimit(png_get_image_width(png, info), png_get_image_height(png, info)))
        png_error(png, "picture too large");
    png_set_expand(png);
    png_set_strip_16(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    pass->width = png_get_image_width(png, info);
    pass->height = png_get_image_height(png, info);
    pass->colourType = png_get_color_type(png, info);
    pass->channels = png_get_channels(png, info);
    pass->rowBytes = png_get_rowbytes(png, info);
    if (pixels) {
        for (int p = 0; p < passes; ++p)
            for (uint32_t y = 0; y < pass->height; ++y)
                png_read_row(png, pixels + pass->rowBytes * y, nullptr);
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool modeOf(int colourType, ColourMode* mode) {
    switch (colourType) {
    case PNG_COLOR_TYPE_RGB:
        *mode = RGB;
        return true;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        *mode = RGBA;
        return true;
    case PNG_COLOR_TYPE_GRAY:
        *mode = Gray;
        return true;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        *mode = GrayAlpha;
        return true;
    default:
        return false;
    }
}

PngPass passOver(BackingStore& data) {
    PngPass pass{};
    pass.data = reinterpret_cast<const unsigned char*>(data.getBuffer(&pass.size));
    return pass;
}

} // namespace

PngImage::PngImage(const std::string& name, SmartPtr<BackingStore> file, float) : Image("png", ".png", name) {
    setData(file);
    PngPass pass = passOver(store());
    ColourMode mode = RGB;
    if (!runPngPass(&pass, nullptr) || !modeOf(pass.colourType, &mode))
        return;
    setGeometry(static_cast<int32_t>(pass.width), static_cast<int32_t>(pass.height), mode);
    good_ = pass.rowBytes == getStride();
}

PngImage::~PngImage() = default;

SmartPtr<Image> PngImage::getRawImage() {
    if (!good_)
        return nullptr;
    SmartPtr<RawImage> raw(new RawImage(getId() + ".rim", SmartPtr<Image>(this)));
    raw->writeHeader();
    PngPass pass = passOver(store());
    std::vector<unsigned char> pixels(getStride() * static_cast<size_t>(getHeight()));
    if (!runPngPass(&pass, pixels.data()) || pass.rowBytes != getStride() ||
        pass.height != static_cast<uint32_t>(getHeight()))
        return nullptr;
    raw->writeImageData(pixels.data(), pixels.size());
    raw->getData()->seekStart(0);
    return raw;
}

} // namespace Qvist
