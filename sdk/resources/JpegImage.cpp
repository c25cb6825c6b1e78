#include "resources/JpegImage.h"

#include "core/Exceptions.h"
#include "resources/RawImage.h"

#include <cstddef>
#include <cstdio> // jpeglib.h needs FILE
#include <csetjmp>
#include <jpeglib.h>

#include <vector>

namespace Qvist {

namespace {

// The library's error record with the way back out of a decoding pass. Plain data only: a
// library error leaves the pass through longjmp, which must not skip any destructor.
struct JpegErrors {
    jpeg_error_mgr library;
    jmp_buf exit;
};

void onError(j_common_ptr info) {
    longjmp(reinterpret_cast<JpegErrors*>(info->err)->exit, 1);
}

void onMessage(j_common_ptr) {}

struct JpegPass {
    const unsigned char* data;
    size_t size;
    uint32_t width;
    uint32_t height;
    J_COLOR_SPACE outSpace;
    int components;
};

// The output colour space the raster is decoded to.
J_COLOR_SPACE outputSpace(J_COLOR_SPACE file) {
    switch (file) {
    case JCS_GRAYSCALE:
        return JCS_GRAYSCALE;
    case JCS_CMYK:
    case JCS_YCCK:
        return JCS_CMYK;
    default:
        return JCS_RGB;
    }
}

// Reads the header and then, when `pixels` is not null, every row into it (rows of
// width × components bytes). False on any library error or a picture above the decode limit.
bool runJpegPass(JpegPass* pass, unsigned char* pixels) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.library);
    errors.library.error_exit = onError;
    errors.library.output_message = onMessage;
    jpeg_create_decompress(&info);
    if (setjmp(errors.exit)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_mem_src(&info, pass->data, static_cast<unsigned long>(pass->size));
    jpeg_read_header(&info, TRUE);
    if (!Image::withinPixelLimit(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = outputSpace(info.jpeg_color_space);
    pass->width = info.image_width;
    pass->height = info.image_height;
    pass->outSpace = info.out_color_space;
    if (pixels) {
        jpeg_start_decompress(&info);
        pass->components = info.output_components;
        const size_t rowBytes =
            static_cast<size_t>(info.output_width) * static_cast<size_t>(info.output_components);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels + rowBytes * info.output_scanline;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return true;
}

ColourMode modeOf(J_COLOR_SPACE space) {
    switch (space) {
    case JCS_GRAYSCALE:
        return Gray;
    case JCS_CMYK:
        return CMYK;
    default:
        return RGB;
    }
}

[[noreturn]] void fail() {
    throw JpegException("JPEG error");
}

JpegPass passOver(BackingStore& data) {
    JpegPass pass{};
    pass.data = reinterpret_cast<const unsigned char*>(data.getBuffer(&pass.size));
    return pass;
}

} // namespace

JpegImage::JpegImage(const std::string& name, SmartPtr<BackingStore> file) : Image("jpg", ".jpg", name) {
    setData(file);
    JpegPass pass = passOver(store());
    if (!runJpegPass(&pass, nullptr))
        fail();
    setGeometry(static_cast<int32_t>(pass.width), static_cast<int32_t>(pass.height), modeOf(pass.outSpace));
}

JpegImage::~JpegImage() = default;

SmartPtr<Image> JpegImage::getRawImage() {
    SmartPtr<RawImage> raw(new RawImage(getId() + ".rim", SmartPtr<Image>(this)));
    raw->writeHeader();
    JpegPass pass = passOver(store());
    std::vector<unsigned char> pixels(getStride() * static_cast<size_t>(getHeight()));
    if (!runJpegPass(&pass, pixels.data()) || pass.components != getComponents())
        fail();
    raw->writeImageData(pixels.data(), pixels.size());
    raw->getData()->seekStart(0);
    return raw;
}

} // namespace Qvist
