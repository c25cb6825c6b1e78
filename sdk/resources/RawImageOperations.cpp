// The pixel operations of RawImage: each reads its source a row at a time through the store and
// writes a new raster, one byte per component.
#include "core/Exception.h"
#include "resources/RawImage.h"
#include "resources/StoreRows.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Qvist {

namespace {

// The rows of a raster as 8-bit samples, read one at a time from the data offset: samples of
// 1, 2 and 4 bits are scaled to the whole byte, 16-bit samples (little-endian) give their high
// byte, and every pixel has `pixelBytes` bytes, the image's components cut or padded with zeros.
// What the store does not hold reads as zero; nothing is read past a row.
class SampleRows {
public:
    // Positions the image's own store at the first row, so nothing else may move that store
    // between calls of next(). The second buffer is needed only when a row has to be converted;
    // 8-bit rows with the wanted pixel size are handed out as read.
    SampleRows(RawImage& image, size_t pixelBytes)
        : store_(image.getImageData()), width_(static_cast<size_t>(std::max(image.getWidth(), 0))),
          components_(static_cast<size_t>(std::max(image.getComponents(), 0))), bits_(image.getBPC()),
          pixelBytes_(pixelBytes), raw_(image.getStride()) {
        if (bits_ != 8 || components_ != pixelBytes_)
            samples_.resize(width_ * pixelBytes_);
    }

    // Reads one row and returns a pointer into a buffer that the following call overwrites. With 3
    // components and 4 bytes per pixel, byte 1 of pixel 2 comes from sample 2 * 3 + 1 = 7, and
    // byte 3 of each pixel is a padding zero.
    const uint8_t* next() {
        readRow(*store_, raw_);
        if (bits_ == 8 && components_ == pixelBytes_)
            return raw_.data();
        const size_t kept = std::min(components_, pixelBytes_);
        for (size_t x = 0; x < width_; ++x)
            for (size_t c = 0; c < pixelBytes_; ++c)
                samples_[x * pixelBytes_ + c] = c < kept ? sample(x * components_ + c) : 0;
        return samples_.data();
    }

private:
    uint8_t sample(size_t k) const {
        switch (bits_) {
        case 8:
            return raw_[k];
        case 16:
            // The high byte is the second of the pair: 34 12 stands for 0x1234 and gives 0x12.
            return 2 * k + 1 < raw_.size() ? raw_[2 * k + 1] : 0;
        case 1:
        case 2:
        case 4: {
            const size_t bit = k * static_cast<size_t>(bits_);
            if (bit / 8 >= raw_.size())
                return 0;
            const unsigned mask = (1u << bits_) - 1;
            // Samples are packed from the top bit down. For 2 bits and k = 5 the bit offset is 10,
            // so byte 1 is shifted right by 8 - 2 - 2 = 4 and masked with 3; a value of 2 then
            // becomes 2 * 85 = 170. The full value gives 255 at each of the three depths.
            const unsigned value = raw_[bit / 8] >> (8 - bits_ - static_cast<int>(bit % 8)) & mask;
            return static_cast<uint8_t>(value * (255 / mask));
        }
        default:
            return 0;
        }
    }

    SmartPtr<BackingStore> store_;
    size_t width_, components_;
    int bits_;
    size_t pixelBytes_;
    std::vector<uint8_t> raw_, samples_;
};

// The common form between reading and writing a pixel: decode() fills it from any source mode and
// the row functions write from it, so a new mode needs one reader and one writer rather than one
// per pair.
struct Rgba {
    uint8_t r, g, b, a;
};

constexpr bool isGrey(ColourMode mode) {
    return mode == Gray || mode == GrayAlpha;
}

// Pixel x of a row in `mode`; grey levels fill all three colours, sources without alpha are
// opaque, and inks give no colour.
template <ColourMode M> Rgba decode(const uint8_t* row, size_t x) {
    if constexpr (M == CMYK) {
        // Opaque black here and transparent black for CMYKAlpha: blended over a background, the
        // first gives black and the second the background itself.
        return {0, 0, 0, 255};
    } else if constexpr (M == CMYKAlpha) {
        return {0, 0, 0, 0};
    } else {
        // The row must hold componentsOf(M) bytes per pixel, which is why the callers pass that
        // count to SampleRows. Pixel 2 of an ARGB row starts at byte 8, with its alpha in p[0] and
        // red in p[1].
        const uint8_t* p = row + x * static_cast<size_t>(componentsOf(M));
        if constexpr (M == RGB)
            return {p[0], p[1], p[2], 255};
        else if constexpr (M == BGR)
            return {p[2], p[1], p[0], 255};
        else if constexpr (M == RGBA)
            return {p[0], p[1], p[2], p[3]};
        else if constexpr (M == BGRA)
            return {p[2], p[1], p[0], p[3]};
        else if constexpr (M == ARGB)
            return {p[1], p[2], p[3], p[0]};
        else if constexpr (M == ABGR)
            return {p[3], p[2], p[1], p[0]};
        else if constexpr (M == Gray)
            return {p[0], p[0], p[0], 255};
        else
            return {p[0], p[0], p[0], p[1]};
    }
}

// Weighted brightness, with the fraction cut off: pure red gives 0.299 * 255 = 76.245, stored as
// 76. A grey source skips the sum, so its level passes unchanged and cannot lose a step to
// rounding.
template <ColourMode From> uint8_t greyOf(const Rgba& px) {
    if constexpr (isGrey(From))
        return px.r;
    else
        return static_cast<uint8_t>(0.587 * px.g + 0.299 * px.r + 0.114 * px.b);
}

// Both modes are template arguments, so the layout is chosen at compile time and not for each
// pixel. A target without alpha drops the value without blending. The buffers must be separate,
// since the output pixel may be wider than the input one.
template <ColourMode From, ColourMode To> void convertRow(const uint8_t* in, uint8_t* out, size_t width) {
    constexpr size_t n = static_cast<size_t>(componentsOf(To));
    for (size_t x = 0; x < width; ++x, out += n) {
        const Rgba px = decode<From>(in, x);
        if constexpr (To == RGB)
            out[0] = px.r, out[1] = px.g, out[2] = px.b;
        else if constexpr (To == BGR)
            out[0] = px.b, out[1] = px.g, out[2] = px.r;
        else if constexpr (To == RGBA)
            out[0] = px.r, out[1] = px.g, out[2] = px.b, out[3] = px.a;
        else if constexpr (To == BGRA)
            out[0] = px.b, out[1] = px.g, out[2] = px.r, out[3] = px.a;
        else if constexpr (To == ARGB)
            out[0] = px.a, out[1] = px.r, out[2] = px.g, out[3] = px.b;
        else if constexpr (To == ABGR)
            out[0] = px.a, out[1] = px.b, out[2] = px.g, out[3] = px.r;
        else if constexpr (To == Gray)
            out[0] = greyOf<From>(px);
        else
            out[0] = greyOf<From>(px), out[1] = px.a;
    }
}

// The two weights add up to 255, so the result stays within a byte. Background 200, colour 100 and
// alpha 51 give (200 * 204 + 100 * 51) / 255 = 180; alpha 255 returns the colour exactly and alpha
// 0 the background.
uint8_t over(uint8_t background, uint8_t colour, unsigned alpha) {
    return static_cast<uint8_t>((background * (255u - alpha) + colour * alpha) / 255u);
}

// Writes three bytes per pixel in red, green, blue order, whatever the source mode; the
// background's own alpha is not used.
template <ColourMode From>
void premultiplyRow(const uint8_t* in, uint8_t* out, size_t width, Rgba background) {
    for (size_t x = 0; x < width; ++x, out += 3) {
        const Rgba px = decode<From>(in, x);
        out[0] = over(background.r, px.r, px.a);
        out[1] = over(background.g, px.g, px.a);
        out[2] = over(background.b, px.b, px.a);
    }
}

using RowConverter = void (*)(const uint8_t*, uint8_t*, size_t);
using RowBlender = void (*)(const uint8_t*, uint8_t*, size_t, Rgba);

// Null for the ink modes and for values outside the enumeration; changeFormat() turns those away
// before it asks, so it can call the result without a test.
template <ColourMode From> RowConverter converterTo(ColourMode to) {
    switch (to) {
    case RGB:
        return convertRow<From, RGB>;
    case BGR:
        return convertRow<From, BGR>;
    case RGBA:
        return convertRow<From, RGBA>;
    case BGRA:
        return convertRow<From, BGRA>;
    case ARGB:
        return convertRow<From, ARGB>;
    case ABGR:
        return convertRow<From, ABGR>;
    case Gray:
        return convertRow<From, Gray>;
    case GrayAlpha:
        return convertRow<From, GrayAlpha>;
    default:
        return nullptr;
    }
}

// A source mode outside the enumeration decodes as inks do.
RowConverter rowConverter(ColourMode from, ColourMode to) {
    // Together with converterTo() this turns two run-time modes into one compiled row function,
    // chosen once per image. A new mode needs a case in both switches as well as in decode() and
    // convertRow().
    switch (from) {
    case RGB:
        return converterTo<RGB>(to);
    case BGR:
        return converterTo<BGR>(to);
    case RGBA:
        return converterTo<RGBA>(to);
    case BGRA:
        return converterTo<BGRA>(to);
    case ARGB:
        return converterTo<ARGB>(to);
    case ABGR:
        return converterTo<ABGR>(to);
    case Gray:
        return converterTo<Gray>(to);
    case GrayAlpha:
        return converterTo<GrayAlpha>(to);
    case CMYKAlpha:
        return converterTo<CMYKAlpha>(to);
    default:
        return converterTo<CMYK>(to);
    }
}

// Gives a function for every source mode, inks and unknown values included, so premultiplyAlpha()
// needs no null test.
RowBlender rowBlender(ColourMode from) {
    switch (from) {
    case RGB:
        return premultiplyRow<RGB>;
    case BGR:
        return premultiplyRow<BGR>;
    case RGBA:
        return premultiplyRow<RGBA>;
    case BGRA:
        return premultiplyRow<BGRA>;
    case ARGB:
        return premultiplyRow<ARGB>;
    case ABGR:
        return premultiplyRow<ABGR>;
    case Gray:
        return premultiplyRow<Gray>;
    case GrayAlpha:
        return premultiplyRow<GrayAlpha>;
    case CMYKAlpha:
        return premultiplyRow<CMYKAlpha>;
    default:
        return premultiplyRow<CMYK>;
    }
}

// A pixel as the blue, green, red and alpha bytes of a 32-bit DIB: RGB is reordered, other
// three-component modes keep their byte order; RGBA and ARGB are reordered, BGRA is kept and
// every other four-component mode is read as ABGR; grey levels fill all three colours. Alpha is
// copied as stored (0 where the layout has none).
void toDib(ColourMode mode, size_t components, const uint8_t* p, uint8_t* out) {
    switch (components) {
    case 3:
        if (mode == RGB)
            out[0] = p[2], out[1] = p[1], out[2] = p[0];
        else
            out[0] = p[0], out[1] = p[1], out[2] = p[2];
        out[3] = 0;
        break;
    case 4:
        if (mode == RGBA)
            out[0] = p[2], out[1] = p[1], out[2] = p[0], out[3] = p[3];
        else if (mode == ARGB)
            out[0] = p[3], out[1] = p[2], out[2] = p[1], out[3] = p[0];
        else if (mode == BGRA)
            out[0] = p[0], out[1] = p[1], out[2] = p[2], out[3] = p[3];
        else
            out[0] = p[1], out[1] = p[2], out[2] = p[3], out[3] = p[0];
        break;
    case 2:
        out[0] = out[1] = out[2] = p[0], out[3] = p[1];
        break;
    case 1:
        out[0] = out[1] = out[2] = p[0], out[3] = 0;
        break;
    // Other component counts write nothing, so the pixel keeps the zeros that convertToHBITMAP()
    // put there.
    default:
        break;
    }
}

size_t widthOf(const Image& image) {
    return static_cast<size_t>(std::max(image.getWidth(), 0));
}

// Unlike isBitDepth(), this leaves out 16, because indexAt() takes an index from a single byte.
bool isIndexDepth(int bits) {
    return bits == 1 || bits == 2 || bits == 4 || bits == 8;
}

// The palette index of pixel j of a packed row.
size_t indexAt(const uint8_t* row, size_t j, int bits) {
    // The leftmost pixel sits in the highest bits. For 2 bits and j = 5 the byte is row[1] and the
    // shift 2 * (3 - 1) = 4, so 0x1B, which holds 0, 1, 2, 3, gives 1.
    switch (bits) {
    case 1:
        return row[j / 8] >> (7 - j % 8) & 1;
    case 2:
        return row[j / 4] >> (2 * (3 - j % 4)) & 3;
    case 4:
        return j % 2 == 0 ? row[j / 2] >> 4 : row[j / 2] & 0x0F;
    default:
        return row[j];
    }
}

// Reads up to `length` bytes from the store's position; the rest of the buffer stays zero.
std::vector<uint8_t> readBytes(BackingStore& store, size_t length) {
    // The length is capped by the store's size, so a large request allocates no more than the
    // store could fill. The second resize cuts the vector to what was really read, which lets
    // callers take its size as the amount of valid data.
    std::vector<uint8_t> bytes(std::min(length, store.size()));
    bytes.resize(store.read(reinterpret_cast<char*>(bytes.data()), bytes.size()));
    return bytes;
}

} // namespace

HBITMAP RawImage::convertToHBITMAP(HWND window) {
    if (bitmap_)
        return bitmap_;
    HDC dc = GetDC(window);
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = getWidth();
    // A negative height makes the section top-down, matching the raster's row order, so rows are
    // copied without reversing.
    header.bV5Height = -getHeight();
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_RGB;
    // Four bytes per pixel keep each row on the 32-bit boundary a DIB needs, so there is no
    // padding and dest advances by width * 4.
    header.bV5SizeImage = static_cast<DWORD>(getWidth()) * static_cast<DWORD>(getHeight()) * 4;
    header.bV5CSType = LCS_sRGB;
    void* bits = nullptr;
    bitmap_ =
        CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    // GDI may batch its calls, so they are completed before the section's memory is touched
    // directly.
    GdiFlush();
    if (bitmap_ && bits) {
        const size_t width = widthOf(*this);
        const size_t components = static_cast<size_t>(std::max(getComponents(), 0));
        // The image's own component count is passed, so samples are brought to 8 bits but none are
        // added or cut, and toDib() sees the stored layout.
        SampleRows rows(*this, components);
        auto* dest = static_cast<uint8_t*>(bits);
        for (int32_t row = 0; row < getHeight(); ++row, dest += width * 4) {
            const uint8_t* in = rows.next();
            std::memset(dest, 0, width * 4);
            for (size_t x = 0; x < width; ++x)
                toDib(getColourMode(), components, in + components * x, dest + 4 * x);
        }
    }
    GdiFlush();
    ReleaseDC(window, dc);
    return bitmap_;
}

SmartPtr<RawImage> RawImage::premultiplyAlpha(const Colour& background) {
    // An indexed image is replaced by its direct-colour form, so that the steps below meet colours
    // and not indices; any other image comes back as itself.
    SmartPtr<RawImage> source = expandPalette(this);
    SmartPtr<RawImage> result(new RawImage(getId() + "premultiplyAlpha", SmartPtr<Image>(source)));
    result->setColourMode(RGB);
    result->setComponents(3);
    result->setBPC(8);
    result->writeHeader();
    const RowBlender blend = rowBlender(source->getColourMode());
    const Rgba ground{background.red(), background.green(), background.blue(), 255};
    // Sized by the mode and not by the stored component count, because the blender steps through
    // the row by the mode's pixel size.
    SampleRows rows(*source, static_cast<size_t>(componentsOf(source->getColourMode())));
    std::vector<uint8_t> out(result->getStride());
    // Taken after writeHeader(), which fixes the data offset; before that the offset is 0 and the
    // rows would overwrite the header.
    SmartPtr<BackingStore> target = result->getImageData();
    for (int32_t row = 0; row < getHeight(); ++row) {
        blend(rows.next(), out.data(), widthOf(*source), ground);
        writeRow(*target, out);
    }
    return result;
}

SmartPtr<RawImage> RawImage::flipVertical() {
    SmartPtr<RawImage> result(new RawImage(getId() + "flipVertical", SmartPtr<Image>(this)));
    // Mode, depth and size come unchanged from this image, so both rasters have the same stride
    // and rows can move as whole bytes at any bit depth.
    result->writeHeader();
    const size_t stride = getStride();
    std::vector<uint8_t> row(stride);
    SmartPtr<BackingStore> target = result->getImageData();
    // The index is signed so that the loop can end below 0, and an empty image starts at -1 and
    // copies nothing. With offset 40, stride 8 and height 3 the rows are read from 56, 48 and 40.
    for (int32_t i = getHeight() - 1; i >= 0; --i) {
        // Each read moves the position forward, so it is set again for the row above.
        store().seekStart(getHeaderOffset() + static_cast<size_t>(i) * stride);
        readRow(store(), row);
        writeRow(*target, row);
    }
    target->shrinkCache();
    return result;
}

SmartPtr<RawImage> RawImage::changeFormat(ColourMode mode) {
    // Only the mode is compared, so an image of another bit depth or with a palette also comes
    // back as it is when the mode matches.
    if (mode == getColourMode())
        return this;
    // Refused before any raster is made, which also ensures that rowConverter() below finds a
    // function.
    if (mode == CMYK || mode == CMYKAlpha || componentsOf(mode) == 0)
        return nullptr;
    SmartPtr<RawImage> source = expandPalette(this);
    SmartPtr<RawImage> result(new RawImage(getId() + "formtChange", SmartPtr<Image>(source)));
    result->setColourMode(mode);
    result->setComponents(componentsOf(mode));
    result->setBPC(8);
    result->writeHeader();
    const RowConverter convert = rowConverter(source->getColourMode(), mode);
    // An expanded palette may have more bytes per entry than its mode has components: with 4-byte
    // entries in RGB mode, a count of 3 keeps the first three bytes of each pixel.
    SampleRows rows(*source, static_cast<size_t>(componentsOf(source->getColourMode())));
    std::vector<uint8_t> out(result->getStride());
    SmartPtr<BackingStore> target = result->getImageData();
    for (int32_t row = 0; row < getHeight(); ++row) {
        convert(rows.next(), out.data(), widthOf(*source));
        writeRow(*target, out);
    }
    return result;
}

// This image's palette size must be set and its header written first, since the palette goes into
// the room between the headers and the rows.
void RawImage::copyPaletteData(SmartPtr<Image> source) {
    if (!source || !source->isIndexed() || !isIndexed())
        return;
    // Kept in a variable because getRawImage() may decode the whole file again on each call, as a
    // PngImage does.
    SmartPtr<RawImage> raw(source->getRawImage());
    SmartPtr<BackingStore> from = raw ? raw->getPaletteData() : nullptr;
    // No palette is copied when the source gives no raster, or one that is not indexed.
    if (!from)
        return;
    // Only the source's own palette is read, never the rows behind it.
    const std::vector<uint8_t> palette =
        readBytes(*from, std::min(getPaletteDataSize(), raw->getPaletteDataSize()));
    BackingStore& out = store();
    const size_t position = out.tell();
    out.seekStart(RawPaletteHeader::kPaletteOffset);
    // The smaller of the two palette sizes was read: with room for 768 bytes and a source of 1024,
    // 768 are written and the rows behind stay untouched.
    writeRow(out, palette);
    out.seekStart(position);
}

SmartPtr<RawImage> expandPalette(SmartPtr<RawImage> image) {
    if (!image || !image->isIndexed())
        return image;
    if (image->getComponents() != 1)
        throw Exception("indexed image should only have 1 component");
    if (!isIndexDepth(image->getBPC()))
        throw Exception("only support expanding 1, 2, 4, & 8 bit palettes");
    const size_t entry = static_cast<size_t>(std::max(image->getPaletteComps(), 0));
    SmartPtr<RawImage> result(new RawImage(image->getId() + "expandPalette", SmartPtr<Image>(image)));
    result->setComponents(static_cast<int>(entry));
    result->setBPC(8);
    // The palette settings inherited from the image are cleared before writeHeader(), so the new
    // raster gets the plain 40-byte header with its rows right behind. The colour mode stays and
    // now describes the expanded pixels.
    result->setPaletteInfo(0, 0, 0);
    result->setIsIndexed(false);
    result->writeHeader();

    // The palette is read whole before getImageData() is called, because both use the same store
    // and the second call moves its position to the rows.
    const std::vector<uint8_t> palette = readBytes(*image->getPaletteData(), image->getPaletteDataSize());
    const size_t width = widthOf(*image);
    const size_t stride = image->getStride();
    std::vector<uint8_t> in(stride), out(result->getStride());
    SmartPtr<BackingStore> source = image->getImageData();
    SmartPtr<BackingStore> target = result->getImageData();
    for (int32_t row = 0; row < image->getHeight(); ++row) {
        readRow(*source, in);
        for (size_t j = 0; entry > 0 && j < width; ++j) {
            // The entry's first byte: index 5 with 3-byte entries starts at 15 and needs a palette
            // of at least 18 bytes. A palette cut short by the store thus gives zeros for the
            // entries it lacks, and no read goes past its end.
            const size_t at = indexAt(in.data(), j, image->getBPC()) * entry;
            uint8_t* dest = out.data() + j * entry;
            if (at + entry <= palette.size())
                std::memcpy(dest, palette.data() + at, entry);
            else
                std::memset(dest, 0, entry);
        }
        writeRow(*target, out);
    }
    return result;
}

SmartPtr<RawImage> inRgbOrder(SmartPtr<RawImage> image) {
    // Deeper rasters are returned as they are, since changeFormat() would reduce them to 8 bits;
    // an indexed one is left with its palette.
    if (!image || image->isIndexed() || image->getBPC() != 8)
        return image;
    switch (image->getColourMode()) {
    case BGR:
        return image->changeFormat(RGB);
    // The orders with alpha go to RGBA so that the alpha values survive.
    case BGRA:
    case ARGB:
    case ABGR:
        return image->changeFormat(RGBA);
    default:
        return image;
    }
}

} // namespace Qvist
