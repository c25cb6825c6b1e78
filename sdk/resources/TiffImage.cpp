/*
 * Decodes TIFF pictures into raw rows and encodes raw images as TIFF, with libtiff working on the
 * image's own store. Opening from data reads the fields once and keeps the handle until
 * destruction; decoding later relies on both, going strip by strip and joining separate planes
 * into whole pixels. Encoding first brings the source to a palette-free raw image, then sets the
 * tags, and after them writes the rows, one to a strip. A strip that cannot be decoded leaves its
 * rows blank instead of failing the picture, whereas a failed write gives up the whole result.
 */
#include "resources/TiffImage.h"

#include "resources/RawImage.h"
#include "resources/StoreRows.h"
#include "resources/TiffStoreIO.h"

#include "resources/TiffCalls.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace Qvist {

namespace {

// The resolution, in dots per inch, at which a picture has scale 1.
constexpr double kReferenceDpi = 96.0;
constexpr uint16_t kUnitInch = RESUNIT_INCH;
constexpr uint16_t kUnitCentimetre = RESUNIT_CENTIMETER;
// The most samples of a pixel the colour modes name (CMYKAlpha).
constexpr size_t kMostSamples = 5;

bool isRasterDepth(int bits) {
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16;
}

// A resolution as the integer the scales are computed from.
int32_t truncated(float value) {
    // Written as a negated comparison so that NaN lands here too, as do magnitudes an int32_t
    // cannot hold, whose cast would be undefined. The 0 then counts as no resolution in `scaleOf`.
    if (!(std::fabs(value) < 2147483520.0f))
        return 0;
    // The fraction is dropped, not rounded: 72.9 becomes 72 and 0.5 becomes 0.
    return static_cast<int32_t>(value);
}

// An axis without a resolution, or with one below a dot, has scale 1.
float scaleOf(bool present, int unit, int32_t resolution) {
    if (!present || resolution <= 0)
        return 1.0f;
    switch (unit) {
    case kUnitInch:
        // 300 dots per inch give 300 / 96 = 3.125.
        return static_cast<float>(resolution / kReferenceDpi);
    case kUnitCentimetre:
        // 118 dots per centimetre are 299.72 per inch, a scale of about 3.12.
        return static_cast<float>(resolution * 2.54 / kReferenceDpi);
    default:
        return 1.0f;
    }
}

// The sample count decides; the photometric value just tells the two four-sample layouts apart.
// Counts not listed fall to Gray, which is also where a one-sample palette file starts until
// `readFields` changes it to RGB.
ColourMode modeOf(uint16_t samples, uint16_t photometric) {
    switch (samples) {
    case 3:
        return RGB;
    case 4:
        return photometric == PHOTOMETRIC_SEPARATED ? CMYK : RGBA;
    case 5:
        return CMYKAlpha;
    default:
        return Gray;
    }
}

// Copies `bits` bits of one sample, most significant first.
void copySample(const uint8_t* from, size_t fromBit, uint8_t* to, size_t toBit, int bits) {
    // Whole bytes on byte borders are copied at once, so 8-bit and 16-bit samples take this way
    // and the bit loop serves the smaller depths.
    if (bits % 8 == 0 && fromBit % 8 == 0 && toBit % 8 == 0) {
        std::memcpy(to + toBit / 8, from + fromBit / 8, static_cast<size_t>(bits / 8));
        return;
    }
    for (int b = 0; b < bits; ++b, ++fromBit, ++toBit) {
        // Bit 0 is the top bit of a byte: bit 10 lies in byte 1, shifted down by 7 - 2 = 5.
        const unsigned bit = from[fromBit / 8] >> (7 - fromBit % 8) & 1u;
        const uint8_t mask = static_cast<uint8_t>(0x80u >> (toBit % 8));
        // Sets or clears one bit and leaves its neighbours, which may belong to samples of other
        // planes already copied.
        to[toBit / 8] = static_cast<uint8_t>(bit ? to[toBit / 8] | mask : to[toBit / 8] & ~mask);
    }
}

// Min-is-white grey: every grey sample turned end for end, alpha kept.
void invertGrey(uint8_t* row, size_t width, size_t samples, int bits) {
    // Without alpha the row can be flipped by whole bytes, since the complement of an n-bit value
    // is its maximum minus the value. Unused bits at the row's end are flipped along with the
    // rest.
    if (samples == 1) {
        for (size_t i = 0; i < (width * static_cast<size_t>(bits) + 7) / 8; ++i)
            row[i] = static_cast<uint8_t>(~row[i]);
        return;
    }
    // Flips the first sample of each pixel. With two 8-bit samples, pixel 1 covers bits 16 to 23,
    // so byte 2 changes and the alpha in byte 3 stays.
    for (size_t x = 0; x < width; ++x)
        for (size_t bit = x * samples * static_cast<size_t>(bits), end = bit + static_cast<size_t>(bits);
             bit < end; ++bit)
            row[bit / 8] ^= static_cast<uint8_t>(0x80u >> (bit % 8));
}

// Selects a sample's top bits for the depths `pack` is used with; other depths give 0, which would
// blank the output.
uint8_t sampleMask(int bits) {
    switch (bits) {
    case 1:
        return 0x80;
    case 2:
        return 0xC0;
    case 4:
        return 0xF0;
    default:
        return 0;
    }
}

// Samples of one byte each packed most significant bits first, from each one's top bits.
void pack(const std::vector<uint8_t>& samples, std::vector<uint8_t>& packed, int bits) {
    // Samples are merged in with OR below, so bits of the previous row must be gone first.
    std::fill(packed.begin(), packed.end(), 0);
    const uint8_t mask = sampleMask(bits);
    size_t at = 0;
    int shift = 0;
    for (uint8_t sample : samples) {
        if (at >= packed.size())
            break;
        // At 2 bits, the samples 0xC0, 0x40, 0x80 and 0xFF become 0xC0, 0x10, 0x08 and 0x03,
        // together the byte 0xDB.
        packed[at] = static_cast<uint8_t>(packed[at] | (sample & mask) >> shift);
        shift += bits;
        // Depths 1, 2 and 4 all divide 8, so the shift meets 8 exactly and no sample straddles two
        // bytes.
        if (shift == 8)
            ++at, shift = 0;
    }
}

// The strips of one plane (or of all samples together) as they come from the library: a strip
// the library cannot decode gives no bytes.
class StripReader {
public:
    StripReader(tiff* file, size_t stripSize) : file_(file), buffer_(stripSize) {}

    // Decodes a strip; the byte count it gave (0 for a failed one).
    size_t read(uint32_t strip) {
        // Cleared first, so that after a failed strip `row` cannot hand out rows left from the
        // strip before.
        got_ = 0;
        if (strip < tiffCalls().NumberOfStrips(file_) && !buffer_.empty()) {
            // At most the buffer: the library's own strip size may be larger than the rows.
            const tmsize_t n = tiffCalls().ReadEncodedStrip(file_, strip, buffer_.data(),
                                                            static_cast<tmsize_t>(buffer_.size()));
            // libtiff reports failure as a negative count, which becomes 0 here.
            got_ = n > 0 ? std::min(static_cast<size_t>(n), buffer_.size()) : 0;
        }
        return got_;
    }
    // Row r of the strip, of `length` bytes, or null when the strip did not give it whole.
    const uint8_t* row(size_t r, size_t length) const {
        // With 250 bytes decoded and rows of 100, rows 0 and 1 are given; row 2 would need 300 and
        // is null.
        return (r + 1) * length <= got_ ? buffer_.data() + r * length : nullptr;
    }

private:
    tiff* file_;
    std::vector<uint8_t> buffer_;
    size_t got_ = 0;
};

} // namespace

// The data must be set before opening, as libtiff reads from the store. If it does not open, no
// fields are read and `getRawImage` returns null.
TiffImage::TiffImage(const std::string& name, SmartPtr<BackingStore> data)
    : Image("tiff", ".tif", name), typeText_("tiff") {
    setData(data);
    // The "m" in the mode tells libtiff not to use memory mapping.
    tiff_ = TiffStoreIO::open(store(), "QvistTiffImageRead", "rm");
    if (tiff_)
        readFields();
}

// Used by `compress` for a picture about to be written; it opens no handle for reading.
TiffImage::TiffImage(const std::string& name, SmartPtr<Image> source)
    : Image("tiff", ".tif", name, source), typeText_("tiff") {}

// Closed while the object's members still stand, because the handle works on the image's store.
TiffImage::~TiffImage() {
    if (tiff_)
        tiffCalls().Close(tiff_);
}

// Fills the image's description from the tags. The order matters: the scales need the resolution
// unit, and the palette step must follow `setColourMode` because it replaces the mode chosen
// there.
void TiffImage::readFields() {
    uint32_t width = 0, height = 0;
    tiffCalls().GetField(tiff_, TIFFTAG_IMAGEWIDTH, &width);
    tiffCalls().GetField(tiff_, TIFFTAG_IMAGELENGTH, &height);
    // The tags are unsigned 32-bit: a width of 3000000000 is held at 2147483647 rather than
    // turning negative.
    setWidth(static_cast<int32_t>(std::min<uint32_t>(width, std::numeric_limits<int32_t>::max())));
    setHeight(static_cast<int32_t>(std::min<uint32_t>(height, std::numeric_limits<int32_t>::max())));

    float xRes = 0, yRes = 0;
    hasResX_ = tiffCalls().GetField(tiff_, TIFFTAG_XRESOLUTION, &xRes);
    hasResY_ = tiffCalls().GetField(tiff_, TIFFTAG_YRESOLUTION, &yRes);
    if (hasResX_)
        resX_ = truncated(xRes);
    if (hasResY_)
        resY_ = truncated(yRes);
    hasSubfileType_ = tiffCalls().GetField(tiff_, TIFFTAG_SUBFILETYPE, &subfileType_);
    hasFillOrder_ = tiffCalls().GetField(tiff_, TIFFTAG_FILLORDER, &fillOrder_);
    uint16_t unit = 0;
    hasResUnit_ = tiffCalls().GetField(tiff_, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (hasResUnit_)
        resUnit_ = unit;
    setScaleX(scaleOf(hasResX_, resUnit_, resX_));
    setScaleY(scaleOf(hasResY_, resUnit_, resY_));

    // The defaulted lookup supplies the TIFF default for a missing tag, so a file without these
    // tags reads as one sample of one bit.
    uint16_t samples = 1, bits = 1, planar = PLANARCONFIG_CONTIG;
    tiffCalls().GetFieldDefaulted(tiff_, TIFFTAG_SAMPLESPERPIXEL, &samples);
    tiffCalls().GetFieldDefaulted(tiff_, TIFFTAG_BITSPERSAMPLE, &bits);
    tiffCalls().GetFieldDefaulted(tiff_, TIFFTAG_PLANARCONFIG, &planar);
    setComponents(samples);
    setBPC(bits);
    // With one sample, separate planes and joined samples are the same layout, so the simpler
    // joined path is taken.
    planar_ = planar == PLANARCONFIG_SEPARATE && samples > 1;
    // A file that does not state its photometric is taken as RGB and so gets neither a palette nor
    // the min-is-white inversion.
    if (!tiffCalls().GetField(tiff_, TIFFTAG_PHOTOMETRIC, &photometric_))
        photometric_ = PHOTOMETRIC_RGB;
    setColourMode(modeOf(samples, photometric_));
    // A palette file carries its colour map: RGB entries of 8 bits.
    uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    // The depth limit comes before the lookup and keeps the shift below in range.
    if (photometric_ == PHOTOMETRIC_PALETTE && bits <= 16 &&
        tiffCalls().GetField(tiff_, TIFFTAG_COLORMAP, &red, &green, &blue)) {
        setIsIndexed(true);
        setColourMode(RGB);
        // Three bytes for each possible index: at 4 bits, 3 << 4 = 48 bytes for 16 colours.
        setPaletteFields(size_t{3} << bits, 3, RGB);
    }

    // The value kept is the decoded size of a whole strip, which equals one row's bytes just when
    // a strip holds one row.
    bytesPerRow_ = static_cast<size_t>(std::min<uint64_t>(tiffCalls().StripSize64(tiff_), SIZE_MAX));
    numStrips_ = tiffCalls().NumberOfStrips(tiff_);
    uint32_t rows = 0;
    tiffCalls().GetFieldDefaulted(tiff_, TIFFTAG_ROWSPERSTRIP, &rows);
    // libtiff's default is the largest 32-bit value, meaning one strip for the whole picture,
    // hence the limit.
    rowsPerStrip_ = static_cast<int32_t>(std::min<uint32_t>(rows, std::numeric_limits<int32_t>::max()));
}

// Decodes the picture band by band, a band being the rows one strip covers. Unsupported depths,
// sizes over the pixel limit and sample counts outside 1 to 5 give null before any buffer is sized
// from them.
SmartPtr<Image> TiffImage::getRawImage() {
    if (!tiff_ || !isRasterDepth(getBPC()) || !withinPixelLimit(getWidth(), getHeight()))
        return nullptr;
    const size_t width = static_cast<size_t>(getWidth()), height = static_cast<size_t>(getHeight());
    const size_t samples = static_cast<size_t>(getComponents());
    const int bits = getBPC();
    const size_t stride = getStride();
    // The pixel limit bounds the pixels; the layouts bound the samples each one has.
    if (samples == 0 || samples > kMostSamples)
        return nullptr;

    SmartPtr<RawImage> raw(new RawImage(getId() + ".rim", SmartPtr<Image>(this)));
    raw->writeHeader();
    if (isIndexed()) {
        uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
        // The map is looked up again because `readFields` keeps no pointers to it; the arrays
        // belong to libtiff and are not freed here.
        tiffCalls().GetField(tiff_, TIFFTAG_COLORMAP, &red, &green, &blue);
        std::vector<uint8_t> palette;
        palette.reserve(getPaletteDataSize());
        // Map entries have 16 bits and the palette takes their high byte: 0x80FF becomes 0x80.
        for (size_t i = 0; i < getPaletteDataSize() / 3; ++i)
            palette.insert(palette.end(),
                           {static_cast<uint8_t>(red[i] >> 8), static_cast<uint8_t>(green[i] >> 8),
                            static_cast<uint8_t>(blue[i] >> 8)});
        raw->writePaletteData(palette.data());
    }

    uint32_t rowsPerStrip = 0;
    tiffCalls().GetFieldDefaulted(tiff_, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    // A value of 0 would divide by zero below, and the default for a single strip is far above the
    // height. A height of 100 with 30 rows a strip gives (100 + 29) / 30 = 4 bands, the last
    // holding 10 rows.
    const size_t bandRows = std::clamp<size_t>(rowsPerStrip, 1, height);
    const size_t bands = (height + bandRows - 1) / bandRows;
    const size_t planes = planar_ ? samples : 1;
    // Bytes of one row of one plane (all samples together when there is one plane).
    const size_t planeRow = (width * (planar_ ? 1 : samples) * static_cast<size_t>(bits) + 7) / 8;
    // The smaller of the library's strip size and what the band's rows take, multiplied in 64
    // bits. Ten pixels of three 1-bit samples take 30 bits, so a joined row has 4 bytes.
    const size_t stripSize = static_cast<size_t>(
        std::min<uint64_t>(tiffCalls().StripSize64(tiff_), uint64_t{planeRow} * bandRows));
    // One reader for each plane, since a row needs the current strip of all planes at the same
    // time.
    std::vector<StripReader> strips(planes, StripReader(tiff_, stripSize));
    std::vector<uint8_t> row(stride);
    SmartPtr<BackingStore> out = raw->getImageData();
    for (size_t band = 0; band < bands; ++band) {
        // Separate planes store all strips of one plane before the next: with 4 bands, band 1 of
        // plane 2 is strip 2 * 4 + 1 = 9.
        for (size_t p = 0; p < planes; ++p)
            strips[p].read(static_cast<uint32_t>(p * bands + band));
        for (size_t r = 0; r < bandRows && band * bandRows + r < height; ++r) {
            // A row the strip did not give must come out as zeros, not as a repeat of the row
            // before.
            std::fill(row.begin(), row.end(), 0);
            if (!planar_) {
                if (const uint8_t* in = strips[0].row(r, planeRow))
                    std::memcpy(row.data(), in, std::min(planeRow, stride));
            } else {
                // Interleaves the planes: with three 8-bit samples, pixel 2 of plane 1 goes to bit
                // (2 * 3 + 1) * 8 = 56, which is byte 7.
                for (size_t p = 0; p < planes; ++p)
                    if (const uint8_t* in = strips[p].row(r, planeRow))
                        for (size_t x = 0; x < width; ++x)
                            copySample(in, x * static_cast<size_t>(bits), row.data(),
                                       (x * samples + p) * static_cast<size_t>(bits), bits);
            }
            // Done on the joined row, where grey is the first sample. Missing rows are inverted as
            // well, so single-sample ones end as all ones.
            if (photometric_ == PHOTOMETRIC_MINISWHITE)
                invertGrey(row.data(), width, samples, bits);
            writeRow(*out, row);
        }
    }
    out->seekStart(0);
    out->shrinkCache();
    return raw;
}

// Writes one strip for each row, which relies on the writer's rows-per-strip tag being 1. Rows are
// taken in sequence from the source data, and where that runs short `readRow` supplies zeros.
bool TiffImage::writeRows(tiff* writer, RawImage& source) {
    const size_t width = static_cast<size_t>(std::max(getWidth(), 0));
    const size_t samples = static_cast<size_t>(std::max(getComponents(), 0));
    const int bits = getBPC();
    // Rows of 8 and 16 bits are written as they are; below 8 bits each sample comes as one byte.
    const size_t sourceRow = width * samples * (bits == 16 ? 2 : 1);
    // For 10 RGB pixels at 1 bit, `in` has 30 bytes and `packed` has 4; at 16 bits `in` has 60 and
    // is written directly.
    std::vector<uint8_t> in(sourceRow), packed((samples * width * static_cast<size_t>(bits) + 7) / 8);
    SmartPtr<BackingStore> data = source.getImageData();
    for (int32_t i = 0; i < getHeight(); ++i) {
        readRow(*data, in);
        std::vector<uint8_t>& strip = bits >= 8 ? in : packed;
        if (bits < 8)
            pack(in, packed, bits);
        if (tiffCalls().WriteEncodedStrip(writer, static_cast<uint32_t>(i), strip.data(),
                                          static_cast<tmsize_t>(strip.size())) == -1)
            return false;
    }
    return true;
}

SmartPtr<Image> TiffImage::compress(SmartPtr<RawImage> source) {
    if (!source)
        return nullptr;
    // The tags below can describe grey, RGB or CMYK but no colour map, so a palette has to be
    // expanded first.
    SmartPtr<RawImage> raw = inRgbOrder(expandPalette(source));
    if (!isRasterDepth(raw->getBPC()))
        return nullptr;
    SmartPtr<TiffImage> image(new TiffImage(source->getId() + ".tif", SmartPtr<Image>(raw)));
    tiff* writer = TiffStoreIO::open(image->store(), "QvistTiffImageWrite", "wm");
    if (!writer)
        return nullptr;
    const int components = image->getComponents();
    const ColourMode mode = image->getColourMode();
    const uint16_t photometric = components < 3                      ? PHOTOMETRIC_MINISBLACK
                                 : mode == CMYK || mode == CMYKAlpha ? PHOTOMETRIC_SEPARATED
                                                                     : PHOTOMETRIC_RGB;
    // The tags come before the first strip because libtiff fixes the picture's layout once writing
    // starts.
    tiffCalls().SetField(writer, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(image->getWidth()));
    tiffCalls().SetField(writer, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(image->getHeight()));
    tiffCalls().SetField(writer, TIFFTAG_BITSPERSAMPLE, image->getBPC());
    tiffCalls().SetField(writer, TIFFTAG_PHOTOMETRIC, photometric);
    tiffCalls().SetField(writer, TIFFTAG_SAMPLESPERPIXEL, components);
    tiffCalls().SetField(writer, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    if (image->hasAlpha()) {
        // Associated alpha means that the colour samples are already multiplied by it.
        const uint16_t associated[] = {EXTRASAMPLE_ASSOCALPHA};
        tiffCalls().SetField(writer, TIFFTAG_EXTRASAMPLES, 1, associated);
    }
    // Turns a scale back into dots per inch, the reverse of `scaleOf`: 3.125 becomes 300. The tag
    // call takes variable arguments, so the type passed must match what libtiff expects.
    tiffCalls().SetField(writer, TIFFTAG_XRESOLUTION,
                         static_cast<double>(image->getScaleX()) * kReferenceDpi);
    tiffCalls().SetField(writer, TIFFTAG_YRESOLUTION,
                         static_cast<double>(image->getScaleY()) * kReferenceDpi);
    tiffCalls().SetField(writer, TIFFTAG_RESOLUTIONUNIT, kUnitInch);
    tiffCalls().SetField(writer, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    tiffCalls().SetField(writer, TIFFTAG_SOFTWARE, tiffCalls().GetVersion());
    tiffCalls().SetField(writer, TIFFTAG_ROWSPERSTRIP, 1);
    tiffCalls().SetField(writer, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // The flush is tried after all rows went out, and a failure of either one discards the image.
    const bool written = image->writeRows(writer, *raw) && tiffCalls().Flush(writer) == 1;
    // Frees the handle on success and failure alike. It does not write pending data, so the flush
    // must come first.
    tiffCalls().Cleanup(writer);
    if (!written)
        return nullptr;
    // Writing moved the store's position; readers of the result start at the file's first byte.
    image->store().seekStart(0);
    return image;
}

// Opens a writer on the caller's store, sets its tags and leaves it open: the caller receives it
// through `tif` and writes the strips. Unnamed parameters have no effect. If opening fails, `tif`
// receives null; if `out` or `tif` itself is null, nothing is touched.
bool TiffImage::setupCompressInfo(long width, long height, int samplesPerPixel, int bitsPerSample, float xRes,
                                  float yRes, int hasXRes, int hasYRes, int hasResUnit, int resUnit,
                                  ColourMode, int, unsigned int, int, unsigned short,
                                  SmartPtr<BackingStore> out, bool extraSamples, tiff** tif) {
    if (!out || !tif)
        return false;
    tiff* writer = TiffStoreIO::open(*out, "QvistTiffImageWrite", "wm");
    *tif = writer;
    if (!writer)
        return false;
    tiffCalls().SetField(writer, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
    tiffCalls().SetField(writer, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
    tiffCalls().SetField(writer, TIFFTAG_BITSPERSAMPLE, bitsPerSample);
    tiffCalls().SetField(writer, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    // Unlike in `compress`, resolutions are stored as given, without the factor 96, and left out
    // when their flag is 0.
    if (hasXRes)
        tiffCalls().SetField(writer, TIFFTAG_XRESOLUTION, static_cast<double>(xRes));
    if (hasYRes)
        tiffCalls().SetField(writer, TIFFTAG_YRESOLUTION, static_cast<double>(yRes));
    if (hasResUnit)
        tiffCalls().SetField(writer, TIFFTAG_RESOLUTIONUNIT, resUnit);
    tiffCalls().SetField(writer, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    tiffCalls().SetField(writer, TIFFTAG_SOFTWARE, tiffCalls().GetVersion());
    tiffCalls().SetField(writer, TIFFTAG_ROWSPERSTRIP, 1);
    tiffCalls().SetField(writer, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    if (samplesPerPixel != 2 && extraSamples) {
        const uint16_t associated[] = {EXTRASAMPLE_ASSOCALPHA};
        tiffCalls().SetField(writer, TIFFTAG_EXTRASAMPLES, 1, associated);
    }
    // The sample count alone decides here: 1 or 2 samples are grey, 3 or more RGB.
    tiffCalls().SetField(writer, TIFFTAG_PHOTOMETRIC,
                         samplesPerPixel < 3 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    tiffCalls().SetField(writer, TIFFTAG_SAMPLESPERPIXEL, samplesPerPixel);
    return true;
}

} // namespace Qvist
