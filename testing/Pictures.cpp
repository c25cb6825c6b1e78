/*
 * Makes test pictures from fixed formulas, encodes them as PNG or JPEG in memory with libpng and
 * libjpeg, and decodes such files with the same libraries. encodePng first lays out the rows and
 * hands them to writePng; encodeJpeg passes the picture on to writeJpeg. These inner functions
 * report a library error as false, which the public ones turn into std::runtime_error. Both
 * libraries leave an error by longjmp, so the strings and vectors involved belong to the callers,
 * where their destructors still run.
 */
#include "testing/Pictures.h"

#include <png.h>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <cstring>
#include <jpeglib.h>
#include <algorithm>
#include <map>
#include <stdexcept>

namespace QvTesting {

namespace {

// Called many times for one file, so it appends; the pointer given to png_set_write_fn must be the
// std::string that collects the bytes.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// A string needs no flushing, but for a null callback libpng would install its own flush, which
// treats the pointer as a FILE.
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
            // An index is one byte, so 256 colours fill its range. A colour already seen is still
            // accepted when the palette is full.
            if (palette.size() == 256)
                throw std::runtime_error("more than 256 colours");
            it = seen.emplace(key, static_cast<uint8_t>(palette.size())).first;
            palette.push_back(png_color{p[0], p[1], p[2]});
        }
        indices.push_back(it->second);
    }
}

// Rows of 16-bit samples: each sample v as the big-endian value (v << 8) | (v ^ 0x5A).
std::vector<uint8_t> widened(const uint8_t* rows, size_t count) {
    std::vector<uint8_t> wide;
    wide.reserve(count * 2);
    // The sample 0x12 becomes the bytes 12 48. The two bytes of a sample always differ, so
    // swapping them or keeping the wrong one shows in the result.
    for (size_t i = 0; i < count; ++i)
        wide.insert(wide.end(), {rows[i], static_cast<uint8_t>(rows[i] ^ 0x5A)});
    return wide;
}

// Writes with the regular libpng interface; `rows` are the rows in the file's own layout (at 16
// bits when the options ask for them).
bool writePng(std::string* out, const Picture& picture, const PngOptions& options,
              const std::vector<png_color>* palette, const uint8_t* rows, size_t rowBytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    const bool wide = options.bitDepth == 16;
    // An error in the libpng calls below comes back here with a nonzero value. No object with a
    // destructor is made after this point, as longjmp would skip its destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, appendBytes, noFlush);
    const int type =
        options.layout == PngLayout::Palette ? PNG_COLOR_TYPE_PALETTE : colourTypeOf(picture.components);
    png_set_IHDR(png, info, picture.width, picture.height, wide ? 16 : 8, type,
                 options.layout == PngLayout::Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The png_set calls from here on only store values in info; png_write_info writes them ahead
    // of the pixel data, so they must come before it.
    if (palette)
        png_set_PLTE(png, info, palette->data(), static_cast<int>(palette->size()));
    if (!options.paletteAlpha.empty())
        png_set_tRNS(png, info, options.paletteAlpha.data(), static_cast<int>(options.paletteAlpha.size()),
                     nullptr);
    if (options.colourKey) {
        const int scale = wide ? 257 : 1;
        png_color_16 key{};
        key.gray = static_cast<png_uint_16>(picture.pixels[0] * scale);
        key.red = key.gray;
        if (picture.components >= 3) {
            key.green = static_cast<png_uint_16>(picture.pixels[1] * scale);
            key.blue = static_cast<png_uint_16>(picture.pixels[2] * scale);
        }
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    if (options.pixelsPerMetre)
        png_set_pHYs(png, info, options.pixelsPerMetre, options.pixelsPerMetre, PNG_RESOLUTION_METER);
    if (!options.iccProfile.empty())
        png_set_iCCP(png, info, "test", PNG_COMPRESSION_TYPE_BASE,
                     reinterpret_cast<png_const_bytep>(options.iccProfile.data()),
                     static_cast<png_uint_32>(options.iccProfile.size()));
    png_write_info(png, info);
    // Seven passes for Adam7, otherwise one. Each pass is given all the full rows, and libpng
    // picks the pixels that belong to it.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (uint32_t y = 0; y < picture.height; ++y)
            png_write_row(png, rows + rowBytes * y);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// libjpeg knows only the address of library. It must stay the first member, because jpegExit casts
// that address to the whole record to reach exit.
struct JpegErrors {
    jpeg_error_mgr library;
    jmp_buf exit;
};

// libjpeg relies on error_exit never returning, so this jumps to the setjmp in writeJpeg or
// readJpeg.
void jpegExit(j_common_ptr info) {
    longjmp(reinterpret_cast<JpegErrors*>(info->err)->exit, 1);
}

// Warnings end here too: damaged data that libjpeg can carry on with decodes silently, and only
// fatal errors go through jpegExit.
void jpegQuiet(j_common_ptr) {}

// The library's error record, leaving through `errors.exit` and printing nothing.
jpeg_error_mgr* quietErrors(JpegErrors& errors) {
    jpeg_error_mgr* library = jpeg_std_error(&errors.library);
    library->error_exit = jpegExit;
    library->output_message = jpegQuiet;
    return library;
}

// With *data null on entry, libjpeg allocates the buffer itself, and after success the caller must
// release it with free.
bool writeJpeg(unsigned char** data, unsigned long* size, const Picture& picture,
               const JpegOptions& options) {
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
    info.in_color_space = options.cmyk ? JCS_CMYK : picture.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space and overwrite quality and density, so this call has to
    // stand between them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (options.densityUnit >= 0) {
        info.density_unit = static_cast<UINT8>(options.densityUnit);
        info.X_density = options.xDensity;
        info.Y_density = options.yDensity;
    }
    jpeg_start_compress(&info, TRUE);
    // A marker can be written only after jpeg_start_compress has written the file's header and
    // before the first row.
    if (!options.app1.empty())
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(options.app1.data()),
                          static_cast<unsigned>(options.app1.size()));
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
    // The output sizes are valid only once jpeg_start_decompress has run. A later error leaves out
    // and pixels partly filled; decodeJpegWithLibjpeg then throws and drops them.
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

// Bytes step by 37 within a pixel and by 48 from one pixel to the next, modulo 256. In RGB the
// first pixel is 5, 42, 79 and the second starts with 127.
Picture pattern(uint32_t width, uint32_t height, int components) {
    Picture p{width, height, components, {}};
    p.pixels.resize(size_t(width) * height * components);
    for (size_t i = 0; i < p.pixels.size(); ++i)
        p.pixels[i] = static_cast<uint8_t>((i * 37 + (i / components) * 11 + 5) & 0xFF);
    return p;
}

Picture texturedPage(uint32_t width, uint32_t height) {
    Picture p{width, height, 3, {}};
    p.pixels.resize(size_t(width) * height * 3);
    uint8_t* px = p.pixels.data();
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x, px += 3) {
            // Adds 0 to 4 to red and green, varying between neighbours; blue is a plain gradient
            // that starts at 64 and reaches at most 190.
            const uint32_t texture = (x * 7 + y * 13) % 5;
            px[0] = static_cast<uint8_t>(uint64_t(x) * 255 / width + texture);
            px[1] = static_cast<uint8_t>(uint64_t(y) * 255 / height + texture);
            px[2] = static_cast<uint8_t>(uint64_t(x + y) * 127 / (width + height) + 64);
        }
    return p;
}

// One round is 13400 bytes of text (200 times 67), 30000 of noise and a run of 50000 equal bytes.
// The fixed start of state makes the result the same on every call, and its value carries over, so
// a later round continues the noise. Every step checks the size, so the last round is cut at
// exactly that length.
std::string mixedBytes(size_t size) {
    std::string out;
    out.reserve(size);
    uint32_t state = 2026;
    const std::string text = "The quick brown fox jumps over the lazy dog; printer data follows. ";
    while (out.size() < size) {
        for (int i = 0; i < 200 && out.size() < size; ++i)
            out += text.substr(0, size - out.size());
        for (int i = 0; i < 30000 && out.size() < size; ++i) {
            state = state * 1664525u + 1013904223u;
            out += static_cast<char>(state >> 24);
        }
        out.append(std::min<size_t>(50000, size - out.size()), static_cast<char>(state & 0xFF));
    }
    return out;
}

std::string encodePng(const Picture& picture, PngLayout layout) {
    PngOptions options;
    options.layout = layout;
    return encodePng(picture, options);
}

// Puts the rows in the file's own layout before libpng starts. A palette file, which needs an RGB
// picture, has one index per pixel, so rowBytes falls from 3 * width to width; 16 bits double it.
std::string encodePng(const Picture& picture, const PngOptions& options) {
    std::vector<png_color> palette;
    std::vector<uint8_t> rows;
    size_t rowBytes = size_t(picture.width) * picture.components;
    if (options.layout == PngLayout::Palette) {
        toPalette(picture, palette, rows);
        rowBytes = picture.width;
    } else {
        rows = picture.pixels;
    }
    if (options.bitDepth == 16) {
        rows = widened(rows.data(), rows.size());
        rowBytes *= 2;
    }
    std::string out;
    if (!writePng(&out, picture, options, options.layout == PngLayout::Palette ? &palette : nullptr,
                  rows.data(), rowBytes))
        throw std::runtime_error("libpng could not write the picture");
    return out;
}

std::string encodeJpeg(const Picture& picture, int quality) {
    JpegOptions options;
    options.quality = quality;
    return encodeJpeg(picture, options);
}

std::string encodeJpeg(const Picture& picture, const JpegOptions& options) {
    unsigned char* data = nullptr;
    unsigned long size = 0;
    const bool written = writeJpeg(&data, &size, picture, options);
    std::string out = written ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    free(data);
    if (!written)
        throw std::runtime_error("libjpeg could not write the picture");
    return out;
}

std::string minimalIccProfile(bool rgb, size_t length) {
    // The header takes 128 bytes and the tag count 4, so a length below 132 is raised to that.
    std::string profile(std::max<size_t>(length, 132), '\0');
    auto word = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            profile[at + i] = static_cast<char>(v >> (24 - 8 * i));
    };
    // four must have exactly four characters, hence the space in "RGB "; a shorter text would
    // shift everything behind it.
    auto text = [&](size_t at, const char* four) { profile.replace(at, 4, four); };
    word(0, static_cast<uint32_t>(profile.size()));
    word(8, 0x02100000); // version 2.1
    text(12, "mntr");
    text(16, rgb ? "RGB " : "GRAY");
    text(20, "XYZ ");
    text(36, "acsp");
    // The D50 illuminant the header must name.
    word(68, 0x0000F6D6);
    word(72, 0x00010000);
    word(76, 0x0000D32D);
    // Gives a longer profile varied bytes behind its tag count. The loop starts on the count
    // itself, so the count must be set to zero after it.
    for (size_t i = 128; i + 4 <= profile.size(); ++i)
        profile[i] = static_cast<char>(i * 7);
    word(128, 0); // no tags
    return profile;
}

Picture decodePngWithLibpng(const std::string& file) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        throw std::runtime_error(image.message);
    // Without the colour map flag a palette file is read as colours, not indices; without the
    // linear flag 16-bit samples are read as 8-bit ones. Both must go before the channel count and
    // buffer size are taken from format.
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
