#include "testing/Pictures.h"

#include <png.h>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <cstring>
#include <jpeglib.h>
#include <map>
#include <stdexcept>

namespace QvTesting {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void noFlush(png_structp) {}

int colourTypeOf(int components) {
    switch (components) {
    case 1:
        return PNG_COLOR_TYPE_GRAY;
    case 2:
        return PNG_COLOR_TYPE_GRAY_ALPHA;
    case 3:
        return PNG_COLOR_TYPE_RGB;
    default:
        return PNG_COLOR_TYPE_RGB_ALPHA;
    }
}

// Palette entries and one index per pixel of an RGB picture.
void toPalette(const Picture& picture, std::vector<png_color>& palette, std::vector<uint8_t>& indices) {
    std::map<uint32_t, uint8_t> seen;
    for (size_t i = 0; i + 2 < picture.pixels.size(); i += 3) {
        const uint8_t* p = &picture.pixels[i];
        uint32_t key = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        auto it = seen.find(key);
        if (it == seen.end()) {
            if (palette.size() == 256)
                throw std::runtime_error("more than 256 colours");
            it = seen.emplace(key, static_cast<uint8_t>(palette.size())).first;
            palette.push_back(png_color{p[0], p[1], p[2]});
        }
        indices.push_back(it->second);
    }
}

// Writes with the regular libpng interface; `rows` are the rows in the file's own layout.
bool writePng(std::string* out, const Picture& picture, PngLayout layout,
              const std::vector<png_color>* palette, const uint8_t* rows, size_t rowBytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, appendBytes, noFlush);
    const int type = layout == PngLayout::Palette ? PNG_COLOR_TYPE_PALETTE : colourTypeOf(picture.components);
    png_set_IHDR(png, info, picture.width, picture.height, 8, type,
                 layout == PngLayout::Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette)
        png_set_PLTE(png, info, palette->data(), static_cast<int>(palette->size()));
    png_write_info(png, info);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (uint32_t y = 0; y < picture.height; ++y)
            png_write_row(png, rows + rowBytes * y);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

struct JpegErrors {
    jpeg_error_mgr library;
    jmp_buf exit;
};

void jpegExit(j_common_ptr info) {
    longjmp(reinterpret_cast<JpegErrors*>(info->err)->exit, 1);
}

void jpegQuiet(j_common_ptr) {}

// The library's error record, leaving through `errors.exit` and printing nothing.
jpeg_error_mgr* quietErrors(JpegErrors& errors) {
    jpeg_error_mgr* library = jpeg_std_error(&errors.library);
    library->error_exit = jpegExit;
    library->output_message = jpegQuiet;
    return library;
}

bool writeJpeg(unsigned char** data, unsigned long* size, const Picture& picture, int quality) {
    jpeg_compress_struct info;
    JpegErrors errors;
    info.err = quietErrors(errors);
    jpeg_create_compress(&info);
    if (setjmp(errors.exit)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_mem_dest(&info, data, size);
    info.image_width = picture.width;
    info.image_height = picture.height;
    info.input_components = picture.components;
    info.in_color_space = picture.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t rowBytes = size_t(picture.width) * picture.components;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.pixels.data() + rowBytes * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

bool readJpeg(const std::string* file, Picture* out, std::vector<uint8_t>* pixels) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = quietErrors(errors);
    jpeg_create_decompress(&info);
    if (setjmp(errors.exit)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file->data()), file->size());
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    out->width = info.output_width;
    out->height = info.output_height;
    out->components = info.output_components;
    const size_t rowBytes = size_t(info.output_width) * info.output_components;
    pixels->resize(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels->data() + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

Picture pattern(uint32_t width, uint32_t height, int components) {
    Picture p{width, height, components, {}};
    p.pixels.resize(size_t(width) * height * components);
    for (size_t i = 0; i < p.pixels.size(); ++i)
        p.pixels[i] = static_cast<uint8_t>((i * 37 + (i / components) * 11 + 5) & 0xFF);
    return p;
}

std::string encodePng(const Picture& picture, PngLayout layout) {
    std::string out;
    bool written = false;
    if (layout == PngLayout::Palette) {
        std::vector<png_color> palette;
        std::vector<uint8_t> indices;
        toPalette(picture, palette, indices);
        written = writePng(&out, picture, layout, &palette, indices.data(), picture.width);
    } else {
        written = writePng(&out, picture, layout, nullptr, picture.pixels.data(),
                           size_t(picture.width) * picture.components);
    }
    if (!written)
        throw std::runtime_error("libpng could not write the picture");
    return out;
}

std::string encodeJpeg(const Picture& picture, int quality) {
    unsigned char* data = nullptr;
    unsigned long size = 0;
    const bool written = writeJpeg(&data, &size, picture, quality);
    std::string out = written ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    free(data);
    if (!written)
        throw std::runtime_error("libjpeg could not write the picture");
    return out;
}

Picture decodePngWithLibpng(const std::string& file) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        throw std::runtime_error(image.message);
    image.format &= ~PNG_FORMAT_FLAG_COLORMAP;
    image.format &= ~PNG_FORMAT_FLAG_LINEAR;
    Picture p{image.width, image.height, static_cast<int>(PNG_IMAGE_SAMPLE_CHANNELS(image.format)), {}};
    p.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.pixels.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    return p;
}

Picture decodeJpegWithLibjpeg(const std::string& file) {
    Picture p;
    if (!readJpeg(&file, &p, &p.pixels))
        throw std::runtime_error("libjpeg could not read the picture");
    return p;
}

} // namespace QvTesting
