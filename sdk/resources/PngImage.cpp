/*
 * Reads PNG data from a BackingStore into a RawImage and writes a RawImage out as PNG, row by row
 * through libpng. For reading, the constructor parses the header through open(),
 * setDecompressColourMode() may ask for another channel order, and getRawImage() decodes the rows
 * and reopens the store, since a libpng reader cannot go back. For writing, compress() builds a
 * PngImage whose constructor prepares the header and whose writeFile() sends header, palette and
 * rows. reading_ tells the two kinds apart. Library errors jump back to guarded(), and the callers
 * then close the state or report failure.
 */
#include "resources/PngImage.h"

#include "core/Exception.h"
#include "resources/RawImage.h"
#include "resources/StoreRows.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <vector>

namespace Qvist {

namespace {

constexpr int kCompressionLevel = 9;
constexpr int kMemoryLevel = 8;
constexpr int kWindowBits = 15;
constexpr int kMethodDeflate = 8;
constexpr size_t kCompressionBuffer = 8192;
constexpr double kMetresPerInch = 0.0254;

// The library reports an error by a jump back to the recovery point of guarded().
void onError(png_structp png, png_const_charp) {
    // libpng does not allow its error handler to return. The jump needs a live recovery point, so
    // library calls that can fail belong inside guarded().
    png_longjmp(png, 1);
}

// Library warnings are dropped.
void onWarning(png_structp, png_const_charp) {}

// Runs `step` under a recovery point; false when the library reported an error. The jump
// leaves through `step` and the library's frames, so nothing in them may own anything while a
// library call runs: rows and stores are made before, and C++ calls inside finish before the
// next library call.
template <class Step> bool guarded(png_structp png, Step&& step) {
    // setjmp gives 0 when first called and 1 after the jump from onError. The recovery point holds
    // only while this frame exists, which is why the step is run from here.
    if (setjmp(png_jmpbuf(png)))
        return false;
    step();
    return true;
}

void readFromStore(png_structp png, png_bytep out, png_size_t length) {
    // The library expects exactly the bytes it asked for, so a short read becomes a library error,
    // which ends the running step.
    if (static_cast<StoreCursor*>(png_get_io_ptr(png))->read(out, length) < length)
        png_error(png, "Read Error");
}

void writeToStore(png_structp png, png_bytep data, png_size_t length) {
    if (writeForLibrary(*static_cast<BackingStore*>(png_get_io_ptr(png)), data, length) < length)
        png_error(png, "Write Error");
}

// Given to the library in place of null, which would make it flush the I/O pointer as if it were a
// FILE.
void flushNothing(png_structp) {}

ColourMode modeOfColourType(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
        return Gray;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return GrayAlpha;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return RGBA;
    default:
        return RGB;
    }
}

int colourTypeOf(ColourMode mode, bool indexed) {
    // Indexed images take the palette type whatever their mode, since their mode describes the
    // palette's entries.
    if (indexed)
        return PNG_COLOR_TYPE_PALETTE;
    switch (mode) {
    case RGBA:
        return PNG_COLOR_TYPE_RGB_ALPHA;
    case Gray:
        return PNG_COLOR_TYPE_GRAY;
    case GrayAlpha:
        return PNG_COLOR_TYPE_GRAY_ALPHA;
    default:
        return PNG_COLOR_TYPE_RGB;
    }
}

// Pixels per metre of a resolution in dots per inch, rounded.
png_uint_32 pixelsPerMetre(double dpi) {
    // 96 dpi gives 3779.53 + 0.5, cut to 3780. The range test comes before the cast, which is
    // undefined for values that do not fit. NaN fails the test too and gives 0.
    const double ppm = dpi / kMetresPerInch + 0.5;
    return ppm > 0 && ppm < 4294967295.0 ? static_cast<png_uint_32>(ppm) : 0;
}

float scaleOf(png_uint_32 pixelsPerMetre, float referenceDpi) {
    // Without a known density the scale is 1. Otherwise 3780 pixels per metre against 96 dpi give
    // about 1.0.
    if (pixelsPerMetre == 0 || !(referenceDpi > 0))
        return 1.0f;
    return static_cast<float>(pixelsPerMetre) * 0.0254f / referenceDpi;
}

int tRNSCount(png_structp png, png_infop info) {
    // For a palette image this counts the entries with an alpha of their own, which may be fewer
    // than the palette has.
    png_bytep alpha = nullptr;
    int count = 0;
    png_color_16p colour = nullptr;
    return png_get_tRNS(png, info, &alpha, &count, &colour) ? count : 0;
}

bool hasTRNS(png_structp png, png_infop info) {
    return png_get_valid(png, info, PNG_INFO_tRNS) != 0;
}

int paletteEntries(png_structp png, png_infop info, png_colorp* palette) {
    int count = 0;
    // The palette pointer leads into memory held by the info structure, so it must not be used
    // after close() or reopen().
    return png_get_PLTE(png, info, palette, &count) ? count : 0;
}

void applyCompression(png_structp png) {
    png_set_compression_level(png, kCompressionLevel);
    png_set_compression_mem_level(png, kMemoryLevel);
    png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
    png_set_compression_window_bits(png, kWindowBits);
    png_set_compression_method(png, kMethodDeflate);
    png_set_compression_buffer_size(png, kCompressionBuffer);
}

// The palette of an indexed source as PLTE colours and, when the writer's mode has alpha,
// tRNS entries from each entry's last byte.
struct WriterPalette {
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
};

WriterPalette paletteOf(RawImage& source, bool withAlpha) {
    WriterPalette palette;
    // A missing or negative count ends in an empty palette before anything is divided by it.
    const size_t comps = static_cast<size_t>(std::max(source.getPaletteComps(), 0));
    SmartPtr<BackingStore> data = source.getPaletteData();
    if (comps == 0 || !data)
        return palette;
    // Rounded down to whole entries, so the loop stays within the buffer: 770 bytes at 3 per entry
    // leave 768, or 256 colours.
    std::vector<uint8_t> bytes(source.getPaletteDataSize() / comps * comps);
    readRow(*data, bytes);
    for (size_t at = 0; at < bytes.size(); at += comps) {
        const uint8_t* e = &bytes[at];
        palette.colours.push_back(comps >= 3 ? png_color{e[0], e[1], e[2]} : png_color{e[0], e[0], e[0]});
        if (withAlpha)
            palette.alphas.push_back(e[comps - 1]);
    }
    return palette;
}

} // namespace

PngImage::PngImage(const std::string& name, SmartPtr<BackingStore> file, float referenceDpi)
    : Image("png", ".png", name), reading_(true), referenceDpi_(referenceDpi) {
    setData(file);
    open();
}

PngImage::PngImage(const std::string& name, SmartPtr<Image> source, float referenceDpi)
    : Image("png", ".png", name, source), reading_(false), referenceDpi_(referenceDpi) {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    info_ = png_ ? png_create_info_struct(png_) : nullptr;
    if (!info_) {
        close();
        return;
    }
    png_set_write_fn(png_, &store(), writeToStore, flushNothing);
    const double dpi = referenceDpi;
    const png_uint_32 x = pixelsPerMetre(dpi * getScaleX()), y = pixelsPerMetre(dpi * getScaleY());
    const int type = colourTypeOf(getColourMode(), isIndexed());
    // Only the library's structures are filled here; nothing reaches the store until writeFile()
    // calls png_write_info().
    const bool headed = guarded(png_, [&] {
        applyCompression(png_);
        png_set_IHDR(png_, info_, static_cast<png_uint_32>(getWidth()), static_cast<png_uint_32>(getHeight()),
                     getBPC(), type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_pHYs(png_, info_, x, y, PNG_RESOLUTION_METER);
    });
    if (!headed)
        close();
}

PngImage::~PngImage() {
    close();
}

void PngImage::close() {
    // Readers and writers need different destroy functions, and each frees the info structures
    // along with the state. Clearing the pointers lets the destructor call this again after an
    // earlier close().
    if (reading_ && png_)
        png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, endInfo_ ? &endInfo_ : nullptr);
    else if (png_)
        png_destroy_write_struct(&png_, info_ ? &info_ : nullptr);
    png_ = nullptr;
    info_ = endInfo_ = nullptr;
}

void PngImage::reopen() {
    // Starts a new decoder at the beginning of the store. Transformations asked for by
    // setDecompressColourMode() go with the old state, so the image returns to the file's own
    // mode.
    close();
    clearGeometry();
    open();
}

void PngImage::open() {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    info_ = png_ ? png_create_info_struct(png_) : nullptr;
    endInfo_ = info_ ? png_create_info_struct(png_) : nullptr;
    // endInfo_ is made last, so it is null if any of the three creations failed.
    if (!endInfo_) {
        close();
        return;
    }
    store().seekStart(0);
    // The library keeps the cursor's address for as long as png_ lives, so the cursor is a member
    // and not a local.
    cursor_ = StoreCursor(&store());
    png_set_read_fn(png_, &cursor_, readFromStore);
    const bool read = guarded(png_, [&] {
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_ALWAYS, nullptr, 0);
        png_read_info(png_, info_);
        // This changes the rows to come, not the header: the depth read below is still the file's
        // 16, hence the correction in setBPC().
        png_set_strip_16(png_);
    });
    // The size is checked before any geometry is taken over, so an image over the limit is left
    // closed.
    if (!read || !withinPixelLimit(png_get_image_width(png_, info_), png_get_image_height(png_, info_))) {
        close();
        return;
    }

    png_color_8p bits = nullptr;
    hasSigBit_ = png_get_sBIT(png_, info_, &bits) != 0;
    if (hasSigBit_)
        significantBits_ = {bits->red, bits->green, bits->blue, bits->gray, bits->alpha};

    const int colourType = png_get_color_type(png_, info_);
    const int depth = png_get_bit_depth(png_, info_);
    setWidth(static_cast<int32_t>(png_get_image_width(png_, info_)));
    setHeight(static_cast<int32_t>(png_get_image_height(png_, info_)));
    setComponents(png_get_channels(png_, info_));
    // Samples of 16 bits come out at 8.
    setBPC(depth == 16 ? 8 : depth);
    setColourMode(modeOfColourType(colourType));
    setIsIndexed((colourType & PNG_COLOR_MASK_PALETTE) != 0);
    // Indexed rows stay palette indices unless another mode is asked for. A single tRNS entry is
    // enough to make the palette's entries 4 bytes, and without a palette the image no longer
    // counts as indexed.
    if (isIndexed()) {
        png_colorp palette = nullptr;
        const int entries = paletteEntries(png_, info_, &palette);
        const int comps = tRNSCount(png_, info_) > 0 ? 4 : 3;
        setColourMode(comps == 4 ? RGBA : RGB);
        if (entries > 0)
            setPaletteFields(static_cast<size_t>(comps * entries), comps, comps == 4 ? RGBA : RGB);
        else
            setIsIndexed(false);
    } else if ((colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_RGB) &&
               hasTRNS(png_, info_)) {
        // A colour key becomes alpha, at 8 bits.
        png_set_tRNS_to_alpha(png_);
        setColourMode(colourType == PNG_COLOR_TYPE_GRAY ? GrayAlpha : RGBA);
        // Alpha adds one channel to each pixel: a 4-bit grey image becomes 2 channels of 8 bits.
        setComponents(getComponents() + 1);
        setBPC(8);
    }

    xPixelsPerMetre_ = png_get_x_pixels_per_meter(png_, info_);
    yPixelsPerMetre_ = png_get_y_pixels_per_meter(png_, info_);
    setScaleX(scaleOf(xPixelsPerMetre_, referenceDpi_));
    setScaleY(scaleOf(yPixelsPerMetre_, referenceDpi_));
    bytesPerRow_ = static_cast<size_t>(getComponents()) * static_cast<size_t>(getWidth());
}

// Asks the library to deliver rows in another mode. It has to come before getRawImage(), which
// settles the transformations. A mode that cannot be reached gives false and leaves the image
// open; a library error closes it.
bool PngImage::setDecompressColourMode(ColourMode mode) {
    if (!reading_ || !good())
        return false;
    // Palette indices are first expanded to full colours, even when the mode asked for is the
    // present one. The expansion stays in force if the mode is then refused below.
    if (isIndexed()) {
        int comps = 0;
        switch (getColourMode()) {
        case RGB:
        case BGR:
            comps = 3;
            break;
        case RGBA:
        case BGRA:
        case ARGB:
        case ABGR:
            comps = 4;
            break;
        case Gray:
            comps = 1;
            break;
        default:
            return false;
        }
        if (!guarded(png_, [&] {
                png_set_packing(png_);
                png_set_expand(png_);
            })) {
            close();
            return false;
        }
        setIsIndexed(false);
        setBPC(8);
        setComponents(comps);
    }
    if (mode == getColourMode())
        return true;

    // Collects the needed steps before touching the library. RGBA to ABGR takes two: reversing the
    // colours gives BGRA, and moving alpha to the front gives ABGR.
    int comps = getComponents();
    bool bgr = false, stripAlpha = false, swapAlpha = false, greyToRgb = false;
    switch (getColourMode()) {
    case RGB:
        if (mode != BGR)
            return false;
        bgr = true;
        break;
    case RGBA:
        switch (mode) {
        case RGB:
            stripAlpha = true, comps = 3;
            break;
        case BGR:
            stripAlpha = bgr = true, comps = 3;
            break;
        case BGRA:
            bgr = true;
            break;
        case ARGB:
            swapAlpha = true;
            break;
        case ABGR:
            bgr = swapAlpha = true;
            break;
        default:
            return false;
        }
        break;
    case Gray:
        if (mode != RGB && mode != BGR)
            return false;
        greyToRgb = true, bgr = mode == BGR, comps = 3;
        break;
    default:
        return false;
    }
    const bool asked = guarded(png_, [&] {
        if (stripAlpha)
            png_set_strip_alpha(png_);
        if (bgr)
            png_set_bgr(png_);
        if (swapAlpha)
            png_set_swap_alpha(png_);
        if (greyToRgb)
            png_set_gray_to_rgb(png_);
    });
    if (!asked) {
        close();
        return false;
    }
    // Grey levels of fewer bits are widened to 8 for the three channels.
    if (greyToRgb)
        setBPC(8);
    // The image's own fields change only once the library has accepted the request.
    setComponents(comps);
    setColourMode(mode);
    return true;
}

SmartPtr<Image> PngImage::getRawImage() {
    if (!reading_ || !good())
        return nullptr;
    SmartPtr<RawImage> raw(new RawImage(getId() + ".rim", SmartPtr<Image>(this)));
    size_t rowBytes = 0;
    if (!guarded(png_, [&] {
            // Interlace handling has to be asked for before the update, which settles the final
            // row layout. It gives 7 passes for an interlaced file and 1 otherwise.
            passes_ = png_set_interlace_handling(png_);
            png_read_update_info(png_, info_);
            rowBytes = png_get_rowbytes(png_, info_);
        })) {
        close();
        return nullptr;
    }
    const size_t stride = getStride();
    // png_read_row() writes rowBytes bytes into a buffer of stride bytes, so the two must agree.
    // Reopening before the throw puts the reader back at the start of the file.
    if (rowBytes != stride) {
        reopen();
        throw Exception("Error decompressing PNG - rowbytes != stride");
    }

    if (isIndexed()) {
        png_colorp colours = nullptr;
        const int entries = paletteEntries(png_, info_, &colours);
        png_bytep alphas = nullptr;
        int alphaCount = 0;
        png_color_16p key = nullptr;
        if (!png_get_tRNS(png_, info_, &alphas, &alphaCount, &key))
            alphaCount = 0;
        const int comps = alphaCount > 0 ? 4 : 3;
        if (entries > 0) {
            raw->setPaletteInfo(static_cast<size_t>(comps * entries), static_cast<unsigned>(comps),
                                comps == 4 ? RGBA : RGB);
            raw->writeHeader();
            std::vector<uint8_t> palette;
            // tRNS may cover only the first entries, and the rest are opaque: with 256 colours and
            // 10 alphas, entries 10 to 255 get 255.
            for (int i = 0; i < entries; ++i) {
                palette.insert(palette.end(), {colours[i].red, colours[i].green, colours[i].blue});
                if (comps == 4)
                    palette.push_back(i < alphaCount ? alphas[i] : 255);
            }
            raw->writePaletteData(palette.data());
        }
    }
    raw->writeHeader();

    const int height = getHeight();
    const size_t start = raw->getHeaderOffset();
    std::vector<uint8_t> row(stride);
    SmartPtr<BackingStore> data = raw->getImageData();
    BackingStore& out = *data;
    // Each pass visits every row, but for an interlaced file the library fills in only that pass's
    // pixels. As there is a single row buffer, the store itself holds the half-finished image
    // between passes.
    const bool decoded = guarded(png_, [&] {
        for (int pass = 0; pass < passes_; ++pass)
            for (int y = 0; y < height; ++y) {
                const size_t at = start + static_cast<size_t>(y) * stride;
                // Later passes complete the rows the earlier ones began.
                if (pass > 0) {
                    out.seekStart(at);
                    readRow(out, row);
                }
                png_read_row(png_, row.data(), nullptr);
                // Reading the row back has moved the position, so it is set again.
                out.seekStart(at);
                writeRow(out, row);
            }
    });
    if (!decoded) {
        close();
        return nullptr;
    }
    out.seekStart(0);
    reopen();
    return raw;
}

SmartPtr<BackingStore> PngImage::getICCProfile() {
    if (!reading_ || !good())
        return nullptr;
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 length = 0;
    if (!png_get_iCCP(png_, info_, &name, &compression, &profile, &length) || !profile)
        return nullptr;
    // The profile's memory belongs to info_ and goes with it on close(), so the bytes are written
    // into a store of their own, rewound for the caller.
    SmartPtr<BackingStore> bytes(new BackingStore(static_cast<int>(length), nullptr));
    bytes->write(reinterpret_cast<const char*>(profile), length);
    bytes->seekStart(0);
    return bytes;
}

bool PngImage::writeFile(RawImage& source) {
    // Palette and row buffer are made before guarded(), since an error would jump past the
    // destructors of anything made inside it. The constructor has already set the header fields.
    WriterPalette palette;
    if (isIndexed())
        palette = paletteOf(source, hasAlpha());
    const size_t stride = source.getStride();
    const int height = getHeight();
    std::vector<uint8_t> row(stride);
    SmartPtr<BackingStore> data = source.getImageData();
    BackingStore& in = *data;
    return guarded(png_, [&] {
        // The palette must be in info_ before png_write_info(), which writes PLTE and tRNS along
        // with the header.
        if (isIndexed()) {
            png_set_PLTE(png_, info_, palette.colours.data(), static_cast<int>(palette.colours.size()));
            if (!palette.alphas.empty())
                png_set_tRNS(png_, info_, palette.alphas.data(), static_cast<int>(palette.alphas.size()),
                             nullptr);
        }
        png_write_info(png_, info_);
        png_write_flush(png_);
        // Raw rows keep 16-bit samples in little-endian order; the file's are big-endian.
        if (getBPC() == 16)
            png_set_swap(png_);
        // Rows are taken from the store one after another with no seek in between, so the loop
        // must run from top to bottom.
        for (int y = 0; y < height; ++y) {
            readRow(in, row);
            png_write_row(png_, row.data());
        }
        // Finishes the compressed data and writes the closing IEND chunk, without which the file
        // is incomplete.
        png_write_end(png_, nullptr);
    });
}

SmartPtr<Image> PngImage::compress(SmartPtr<RawImage> source, float referenceDpi) {
    if (!source)
        return nullptr;
    const std::string name = renamed(source->getId(), ".png");
    // Inks have no PNG layout; other orders of red, green, blue and alpha are brought into RGB
    // or RGBA first.
    if (source->getColourMode() == CMYK || source->getColourMode() == CMYKAlpha)
        return nullptr;
    SmartPtr<RawImage> rows = inRgbOrder(source);
    // Built on the reordered rows, not on the source, so that the header's colour type matches the
    // rows written.
    SmartPtr<PngImage> writer(new PngImage(name, SmartPtr<Image>(rows), referenceDpi));
    if (!writer->good())
        return nullptr;
    const bool written = writer->writeFile(*rows);
    writer->close();
    if (!written)
        return nullptr;
    // Rewound so that the caller reads the finished file from its first byte.
    writer->store().seekStart(0);
    return writer;
}

// Starts a PNG for a caller that writes the rows itself. On success the caller owns *state and
// *info and must destroy them; on a library failure both are null. The state keeps a plain pointer
// to the store, so the caller must keep the store alive. The recovery point of guarded() is gone
// on return, so the caller has to set its own through png_jmpbuf() before further library calls.
bool PngImage::setupCompressInfo(long width, long height, int, int bitDepth, float xPixelsPerMetre,
                                 float yPixelsPerMetre, float scaleX, float scaleY,
                                 png_color_8_struct* significantBits, ColourMode mode,
                                 SmartPtr<BackingStore> store, png_struct_def** state, png_info_def** info) {
    if (!store || !state || !info)
        return false;
    *state = nullptr;
    *info = nullptr;
    store->seekStart(0);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    png_infop header = png ? png_create_info_struct(png) : nullptr;
    if (!header) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    png_set_write_fn(png, store.get(), writeToStore, flushNothing);
    // A given density wins over the scale. With 0, a scale of 2 stands for 192 dpi, or 7559 pixels
    // per metre.
    const png_uint_32 x = xPixelsPerMetre != 0 ? static_cast<png_uint_32>(xPixelsPerMetre)
                                               : pixelsPerMetre(96.0 * static_cast<double>(scaleX));
    const png_uint_32 y = yPixelsPerMetre != 0 ? static_cast<png_uint_32>(yPixelsPerMetre)
                                               : pixelsPerMetre(96.0 * static_cast<double>(scaleY));
    const bool written = guarded(png, [&] {
        applyCompression(png);
        png_set_IHDR(png, header, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth,
                     colourTypeOf(mode, false), PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_pHYs(png, header, x, y, PNG_RESOLUTION_METER);
        if (significantBits)
            png_set_sBIT(png, header, significantBits);
        // Sends the header chunks to the store now, so the caller goes straight on with rows.
        png_write_info(png, header);
        png_write_flush(png);
    });
    if (!written) {
        png_destroy_write_struct(&png, &header);
        return false;
    }
    *state = png;
    *info = header;
    return true;
}

} // namespace Qvist
