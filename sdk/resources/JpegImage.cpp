/*
 * Reads JPEG files into raw images and writes raw images as JPEG, with libjpeg working over
 * backing stores. A decoding image parses its header on construction, taking geometry, colour mode
 * and resolution from it, and decodes the pixels at the first getRawImage, which keeps the result.
 * Encoding goes through compress, which builds an encoding image over the source's geometry and
 * feeds the library row by row. Library errors come back by a long jump to a recovery point, and
 * only then become an exception, a null result or a set error_. A colour mode chosen by
 * setDecompressColourMode counts only if it is set before the pixels are decoded.
 */
#include "resources/JpegImage.h"

#include "core/Exceptions.h"
#include "resources/RawImage.h"
#include "resources/StoreCursor.h"
#include "resources/StoreRows.h"
#include "services/logger/Logger.h"

#include <cstdio> // jpeglib.h needs FILE
#include <csetjmp>
#include <cstring>
#include <jpeglib.h>
#include <jerror.h>

#include <set>
#include <vector>

namespace Qvist {

namespace {

constexpr size_t kStreamBuffer = 1024;
constexpr double kReferenceDpi = 96.0;
constexpr const char* kErrorText = "JPEG error";

// The library's error record with the way back to the recovery point and the text of the
// error that took it there.
struct JpegErrors {
    // Must stay the first member: onError gets a pointer to this part and casts it to the whole
    // record.
    jpeg_error_mgr library;
    jmp_buf exit;
    char message[JMSG_LENGTH_MAX];
};

// The library expects its error routine not to return. The text is formatted before the jump,
// while the error's code and parameters are still at hand in the record.
void onError(j_common_ptr info) {
    JpegErrors* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    longjmp(errors->exit, 1);
}

// Warnings and traces go nowhere.
void onMessage(j_common_ptr) {}

// The standard routines are filled in first, then two of them replaced; the other order would lose
// the replacements. The returned pointer leads into `errors`, which therefore has to outlive the
// library record and stay at its address.
jpeg_error_mgr* quietErrors(JpegErrors& errors) {
    jpeg_error_mgr* library = jpeg_std_error(&errors.library);
    library->error_exit = onError;
    library->output_message = onMessage;
    // fail() may run without a library error, as after a layout mismatch, and then logs this empty
    // text.
    errors.message[0] = '\0';
    return library;
}

// Runs `step` under a recovery point; false when the library reported an error. The jump
// leaves through `step` and the library's frames, so nothing in them may own anything while a
// library call runs: rows and stores are made before, and C++ calls inside finish before the
// next library call.
template <class Step> bool guarded(JpegErrors& errors, Step&& step) {
    // setjmp gives 0 when the point is set and 1 when onError jumps back. The point is good only
    // until this function returns, so a later library call that can fail needs a guarded() of its
    // own.
    if (setjmp(errors.exit))
        return false;
    step();
    return true;
}

// The decoder's stream over the store: 1024 bytes at a time, and an end-of-image marker when
// the store has no more.
struct SourceManager {
    // First member, as the callbacks cast info->src back to the whole SourceManager.
    jpeg_source_mgr library;
    StoreCursor cursor;
    JOCTET buffer[kStreamBuffer];
};

// Nothing to set up or close: the record starts zeroed, with no bytes in the buffer, so the
// library's first read calls fillSource.
void sourceNothing(j_decompress_ptr) {}

// Returns TRUE even at the end of the store, so the library never suspends. The two marker bytes
// let a truncated file finish with the rows it has instead of asking for data for ever.
boolean fillSource(j_decompress_ptr info) {
    SourceManager* source = reinterpret_cast<SourceManager*>(info->src);
    size_t got = source->cursor.read(source->buffer, kStreamBuffer);
    if (got == 0) {
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        got = 2;
    }
    source->library.next_input_byte = source->buffer;
    source->library.bytes_in_buffer = got;
    return TRUE;
}

// Skips first what is buffered, then the rest in the store. With 300 bytes buffered, a skip of
// 1000 moves the cursor by 700 and refills; a skip of 300 just empties the buffer, and the library
// asks for more itself.
void skipSource(j_decompress_ptr info, long count) {
    if (count <= 0)
        return;
    SourceManager* source = reinterpret_cast<SourceManager*>(info->src);
    const size_t n = static_cast<size_t>(count);
    if (n <= source->library.bytes_in_buffer) {
        source->library.next_input_byte += n;
        source->library.bytes_in_buffer -= n;
        return;
    }
    source->cursor.skip(n - source->library.bytes_in_buffer);
    fillSource(info);
}

// The encoder's stream into the store, through a 1024-byte buffer. It lives in the library's
// own memory, so that it goes with the record whoever owns the record.
struct DestinationManager {
    // First member, as the callbacks cast info->dest back to the whole DestinationManager.
    jpeg_destination_mgr library;
    BackingStore* store;
    JOCTET buffer[kStreamBuffer];
};

// Serves both as the library's start call and as the reset after each full buffer has gone out.
void startDestination(j_compress_ptr info) {
    DestinationManager* destination = reinterpret_cast<DestinationManager*>(info->dest);
    destination->library.next_output_byte = destination->buffer;
    destination->library.free_in_buffer = kStreamBuffer;
}

// The library calls this when the buffer is full, so all 1024 bytes are written whatever
// free_in_buffer says. A short write raises a library error, which does not return here.
boolean emptyDestination(j_compress_ptr info) {
    DestinationManager* destination = reinterpret_cast<DestinationManager*>(info->dest);
    if (writeForLibrary(*destination->store, destination->buffer, kStreamBuffer) < kStreamBuffer)
        ERREXIT(info, JERR_FILE_WRITE);
    startDestination(info);
    return TRUE;
}

// Writes the part filled since the last flush: with 1000 bytes free, the first 24. An exactly
// flushed buffer leaves nothing to write.
void endDestination(j_compress_ptr info) {
    DestinationManager* destination = reinterpret_cast<DestinationManager*>(info->dest);
    const size_t used = kStreamBuffer - destination->library.free_in_buffer;
    if (used > 0 && writeForLibrary(*destination->store, destination->buffer, used) < used)
        ERREXIT(info, JERR_FILE_WRITE);
}

// Allocates in the library's memory: the library's error routine runs on failure.
void attachDestination(j_compress_ptr info, BackingStore* store) {
    // The permanent pool lasts until the compression record is destroyed. It is released without
    // running destructors, so DestinationManager may hold only plain members; hence the bare store
    // pointer, which keeps nothing alive.
    void* memory = (*info->mem->alloc_small)(reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT,
                                             sizeof(DestinationManager));
    DestinationManager* destination = static_cast<DestinationManager*>(memory);
    destination->library.init_destination = startDestination;
    destination->library.empty_output_buffer = emptyDestination;
    destination->library.term_destination = endDestination;
    // Empty until jpeg_start_compress calls startDestination.
    destination->library.next_output_byte = nullptr;
    destination->library.free_in_buffer = 0;
    destination->store = store;
    info->dest = &destination->library;
}

// The compression record's geometry and the library's defaults for it.
void describeInput(jpeg_compress_struct& info, long width, long height, int components) {
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    // The colour space has to be set before jpeg_set_defaults, which derives the file's own colour
    // space and component tables from it.
    info.in_color_space = components < 3 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
}

// A resolution as a 16-bit density: clamped to the field, then truncated.
UINT16 densityOf(float value) {
    // Written as a negation so that NaN, for which each comparison is false, also gives 0.
    // Otherwise 72.9 becomes 72 and 70000 becomes 65535.
    if (!(value > 0))
        return 0;
    if (value >= 65535.0f)
        return 65535;
    return static_cast<UINT16>(value);
}

// Pixels per reference pixel at 96 dots per inch. Unit 1 is dots per inch, so 192 gives 2.0; unit
// 2 is dots per centimetre, so 2.54 brings it to inches. Without a unit the densities are only a
// ratio, and the scale stays 1.
float scaleOf(unsigned unit, UINT16 density) {
    switch (unit) {
    case 1:
        return static_cast<float>(density / kReferenceDpi);
    case 2:
        return static_cast<float>(density * 2.54 / kReferenceDpi);
    default:
        return 1.0f;
    }
}

// False, with `mode` untouched, for a colour space that has no counterpart here. The library's
// usual output for YCbCr files is RGB and for YCCK files CMYK, so those pass.
bool layoutOf(J_COLOR_SPACE space, ColourMode* mode) {
    switch (space) {
    case JCS_GRAYSCALE:
        *mode = Gray;
        return true;
    case JCS_RGB:
        *mode = RGB;
        return true;
    case JCS_CMYK:
        *mode = CMYK;
        return true;
    default:
        return false;
    }
}

void logLibraryMessage(const char* message) {
    SmartPtr<Services::Logger> logger = Services::Logger::getInstance();
    if (logger && (logger->getLogLevel() & Services::Logger::kWarning))
        logger->printf(Services::Logger::kWarning, "JpegImage: %s\n", message);
}

// The words of a TIFF structure in its byte order; nothing is read outside the data.
class TiffWords {
public:
    // "MM" means big-endian; anything else is read as little-endian. The length is tested before
    // the two bytes are touched.
    TiffWords(const unsigned char* data, size_t length)
        : data_(data), length_(length), bigEndian_(length >= 2 && data[0] == 'M' && data[1] == 'M') {}

    // Subtracts instead of adding, so a huge position cannot wrap round. In 20 bytes, 4 at
    // position 16 fit (4 <= 4), 4 at position 17 do not (4 > 3).
    bool holds(uint64_t at, uint64_t count) const { return at <= length_ && count <= length_ - at; }
    // Unchecked, like u32 and byte: the caller asks holds() first. The bytes 01 1A in a big-endian
    // structure and 1A 01 in a little-endian one both give 282.
    uint16_t u16(size_t at) const {
        return bigEndian_ ? static_cast<uint16_t>(data_[at] << 8 | data_[at + 1])
                          : static_cast<uint16_t>(data_[at + 1] << 8 | data_[at]);
    }
    // Each half is already in the right byte order; only which half comes first differs.
    uint32_t u32(size_t at) const {
        const uint32_t high = u16(at), low = u16(at + 2);
        return bigEndian_ ? high << 16 | low : low << 16 | high;
    }
    // A word at a position from the data, or 1 when it does not lie wholly within.
    uint32_t u32OrOne(uint64_t at) const { return holds(at, 4) ? u32(static_cast<size_t>(at)) : 1; }
    unsigned char byte(size_t at) const { return data_[at]; }
    size_t length() const { return length_; }

private:
    const unsigned char* data_;
    size_t length_;
    bool bigEndian_;
};

constexpr uint16_t kXResolution = 282;
constexpr uint16_t kYResolution = 283;
constexpr uint16_t kResolutionUnit = 296;
constexpr uint16_t kTypeByte = 1;
constexpr uint16_t kTypeShort = 3;
constexpr uint16_t kTypeRational = 5;
// An entry is a tag (2 bytes), a type (2), a count (4) and a value or the offset of one (4).
constexpr size_t kEntrySize = 12;
// The smallest directory: its entry count and the next directory's offset.
constexpr size_t kSmallestDirectory = 6;

// The encodable layout of a source: 8-bit grey as it is, 8-bit three components as RGB.
SmartPtr<RawImage> encodable(SmartPtr<RawImage> source) {
    // The palette is expanded first, so that depth and components are judged on direct colour and
    // not on palette indices.
    SmartPtr<RawImage> direct = expandPalette(source);
    if (!direct || direct->getBPC() != 8)
        return nullptr;
    if (direct->getComponents() == 1 && direct->getColourMode() == Gray)
        return direct;
    if (direct->getComponents() != 3)
        return nullptr;
    return direct->changeFormat(RGB);
}

} // namespace

// The library's state for one image, which either decodes or encodes. The records point into this
// same object (error record, source), so it must not be copied or moved once they are set up.
struct JpegImage::Codec {
    JpegErrors errors{};
    jpeg_decompress_struct decompress{};
    jpeg_compress_struct compress{};
    SourceManager source{};
    bool decoding = false;
    bool created = false;

    // The records start zeroed, and the library's destroy calls accept one whose creation failed
    // early; `created` can therefore be set before the create call.
    ~Codec() {
        if (created && decoding)
            jpeg_destroy_decompress(&decompress);
        else if (created)
            jpeg_destroy_compress(&compress);
    }
};

// Throws JpegException when the library rejects the header. An unsupported layout or too many
// pixels only sets error_.
JpegImage::JpegImage(const std::string& name, SmartPtr<BackingStore> file)
    : Image("jpg", ".jpg", name), codec_(new Codec()), decoder_(true) {
    setData(file);
    store().seekStart(0);
    readHeader();
}

// Only prepares the compression record; compress() sets the quality and writes the rows. A library
// error is kept in error_ and not thrown.
JpegImage::JpegImage(const std::string& name, SmartPtr<Image> source)
    : Image("jpg", ".jpg", name, source), codec_(new Codec()), decoder_(false) {
    Codec& c = *codec_;
    c.compress.err = quietErrors(c.errors);
    c.compress.client_data = this;
    c.created = true;
    const long width = getWidth(), height = getHeight();
    const int components = getComponents();
    BackingStore* out = &store();
    if (!guarded(c.errors, [&] {
            jpeg_create_compress(&c.compress);
            attachDestination(&c.compress, out);
            describeInput(c.compress, width, height, components);
        })) {
        error_ = true;
        logLibraryMessage(c.errors.message);
    }
}

JpegImage::~JpegImage() = default;

// Called after guarded() has returned, so the exception starts in C++ code and does not pass
// through the library's frames.
void JpegImage::fail() {
    error_ = true;
    logLibraryMessage(codec_->errors.message);
    throw JpegException(kErrorText);
}

void JpegImage::readHeader() {
    Codec& c = *codec_;
    jpeg_decompress_struct& info = c.decompress;
    info.err = quietErrors(c.errors);
    info.client_data = this;
    c.decoding = c.created = true;
    if (!guarded(c.errors, [&] { jpeg_create_decompress(&info); }))
        fail();
    // The source is attached after creation because jpeg_create_decompress clears the record,
    // keeping only the error pointer and client_data.
    c.source.cursor = StoreCursor(&store());
    c.source.library.init_source = sourceNothing;
    c.source.library.fill_input_buffer = fillSource;
    c.source.library.skip_input_data = skipSource;
    c.source.library.resync_to_restart = jpeg_resync_to_restart;
    c.source.library.term_source = sourceNothing;
    info.src = &c.source.library;
    if (!guarded(c.errors, [&] {
            // Has to precede jpeg_read_header, which otherwise drops APP1 markers, and with them
            // the Exif data takeResolution looks for. The limit 0xFFFF keeps a marker of any
            // length whole.
            jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
            jpeg_read_header(&info, TRUE);
        }))
        fail();

    setWidth(static_cast<int32_t>(info.image_width));
    setHeight(static_cast<int32_t>(info.image_height));
    setComponents(info.num_components);
    setBPC(8);
    ColourMode mode = RGB;
    // A refused image keeps the size just set but gets no colour mode or scale from the file, and
    // getRawImage returns null for it.
    if (!layoutOf(info.out_color_space, &mode) || !withinPixelLimit(info.image_width, info.image_height)) {
        error_ = true;
        return;
    }
    setColourMode(mode);
    takeResolution();
}

// Starts from the JFIF density, if there is one, and lets the Exif resolution override it. Exif
// data with 300 dots per inch gives unit 1, density 300 and a scale of 300 / 96 = 3.125.
void JpegImage::takeResolution() {
    jpeg_decompress_struct& info = codec_->decompress;
    unsigned unit = info.saw_JFIF_marker ? info.density_unit : 0;
    UINT16 x = info.X_density, y = info.Y_density;
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1)
            continue;
        // Kept in locals because extractResolution may fill some of them and still return false.
        float xRes = 1.0f, yRes = 1.0f;
        unsigned short exifUnit = 1;
        // The length test comes first: it covers the comparison and keeps the unsigned subtraction
        // from wrapping. The TIFF structure starts after "Exif" and two more bytes.
        if (marker->data_length >= 6 && std::memcmp(marker->data, "Exif", 4) == 0 &&
            extractResolution(marker->data + 6, marker->data_length - 6, &xRes, &yRes, &exifUnit)) {
            unit = exifUnit;
            x = densityOf(xRes);
            y = densityOf(yRes);
            // Written back so that a caller of get_decompressInfo sees the density the scale was
            // made from.
            info.density_unit = static_cast<UINT8>(unit);
            info.X_density = x;
            info.Y_density = y;
        }
        // Only the first APP1 marker is looked at, whether or not it gave a resolution.
        break;
    }
    xDensity_ = x;
    yDensity_ = y;
    setScaleX(scaleOf(unit, x));
    setScaleY(scaleOf(unit, y));
}

void JpegImage::setDecompressColourMode(ColourMode mode) {
    if (!decoder_)
        return;
    // The library has no conversion from CMYK to RGB or grey, so the request puts the image in
    // error and getRawImage then returns null.
    if (getColourMode() == CMYK && mode != CMYK) {
        error_ = true;
        return;
    }
    jpeg_decompress_struct& info = codec_->decompress;
    switch (mode) {
    case RGB:
        info.out_color_space = JCS_RGB;
        break;
    case Gray:
        info.out_color_space = JCS_GRAYSCALE;
        break;
    case CMYK:
        info.out_color_space = JCS_CMYK;
        break;
    // Other modes leave the library's current choice in place.
    default:
        break;
    }
}

jpeg_decompress_struct* JpegImage::get_decompressInfo() {
    return decoder_ ? &codec_->decompress : nullptr;
}

// Returns null for an encoding image or one in error, but throws JpegException when the library
// fails while starting or reading rows. raw_ is tested first, so a finished decode stays available
// even if error_ is set afterwards.
SmartPtr<Image> JpegImage::getRawImage() {
    if (raw_)
        return raw_;
    if (!decoder_ || error_)
        return nullptr;
    Codec& c = *codec_;
    jpeg_decompress_struct& info = c.decompress;
    if (!guarded(c.errors, [&] { jpeg_start_decompress(&info); }))
        fail();
    ColourMode mode = RGB;
    // The library writes output_components bytes per pixel into a row sized by the raw image's
    // stride, so the two must agree before any row is read.
    if (!layoutOf(info.out_color_space, &mode) || info.output_components != componentsOf(mode))
        fail();
    SmartPtr<RawImage> raw(new RawImage(getId(), SmartPtr<Image>(this)));
    // The mode comes from the library's output, not from this image: an RGB file asked for as Gray
    // gives one component. The layout must be complete before writeHeader and getStride.
    raw->setColourMode(mode);
    raw->setComponents(componentsOf(mode));
    raw->setBPC(8);
    raw->writeHeader();
    SmartPtr<BackingStore> data = raw->getData();
    BackingStore& out = *data;
    const size_t stride = raw->getStride();
    out.reserve(out.tell() + stride * static_cast<size_t>(raw->getHeight()));
    std::vector<uint8_t> row(stride);
    if (!guarded(c.errors, [&] {
            while (info.output_scanline < info.output_height) {
                JSAMPROW target = row.data();
                // No row means no progress; leaving here keeps the loop from running for ever.
                if (jpeg_read_scanlines(&info, &target, 1) != 1)
                    break;
                writeRow(out, row);
            }
        }))
        fail();
    out.seekStart(0);
    // The rows are already stored at this point, so an error in finishing is logged and marked but
    // the picture is still returned.
    if (!guarded(c.errors, [&] { jpeg_finish_decompress(&info); })) {
        error_ = true;
        logLibraryMessage(c.errors.message);
    }
    raw_ = raw;
    return raw_;
}

// Returns null instead of throwing for a null source, a layout that encodable() refuses, or a
// library error.
SmartPtr<Image> JpegImage::compress(SmartPtr<RawImage> source, int quality) {
    if (!source)
        return nullptr;
    SmartPtr<RawImage> rows = encodable(source);
    if (!rows)
        return nullptr;
    // The encoder takes its size and components from the converted rows, so the record describes
    // the very bytes read below.
    SmartPtr<JpegImage> encoder(new JpegImage(renamed(source->getId(), ".jpg"), SmartPtr<Image>(rows)));
    if (!encoder->good())
        return nullptr;
    Codec& c = *encoder->codec_;
    jpeg_compress_struct& info = c.compress;
    SmartPtr<BackingStore> data = rows->getImageData();
    BackingStore& in = *data;
    std::vector<uint8_t> row(rows->getStride());
    if (!guarded(c.errors, [&] {
            // A quality of -1 keeps the library's default. TRUE holds the quantisation tables to
            // the 8-bit values of baseline JPEG.
            if (quality != -1)
                jpeg_set_quality(&info, quality, TRUE);
            jpeg_start_compress(&info, TRUE);
            // jpeg_write_scanlines advances next_scanline, so the library's own count ends the
            // loop.
            while (info.next_scanline < info.image_height) {
                readRow(in, row);
                JSAMPROW line = row.data();
                jpeg_write_scanlines(&info, &line, 1);
            }
            jpeg_finish_compress(&info);
        })) {
        logLibraryMessage(c.errors.message);
        return nullptr;
    }
    // Rewound so that the finished file is read from its first byte.
    encoder->store().seekStart(0);
    return encoder;
}

// Prepares a record owned by the caller, ready for jpeg_start_compress. The vertical density comes
// before the horizontal one in the parameters. The record holds only bare pointers to `store` and
// `errors`, so the caller keeps both alive until compression ends.
bool JpegImage::setupCompressInfo(long width, long height, int components, float yDensity, float xDensity,
                                  int hasJfif, unsigned short jfifMajor, unsigned short jfifMinor,
                                  unsigned short densityUnit, int writeAdobe, SmartPtr<BackingStore> store,
                                  jpeg_compress_struct* record, jpeg_error_mgr* errors, int quality) {
    if (!store || !record || !errors)
        return false;
    record->err = jpeg_std_error(errors);
    jpeg_create_compress(record);
    attachDestination(record, store.get());
    describeInput(*record, width, height, components);
    if (quality != -1)
        jpeg_set_quality(record, quality, TRUE);
    // These fields come after describeInput, whose defaults would overwrite them. Without JFIF
    // data from the caller the version is 1.1.
    record->write_JFIF_header = TRUE;
    record->JFIF_major_version = static_cast<UINT8>(hasJfif ? jfifMajor : 1);
    record->JFIF_minor_version = static_cast<UINT8>(hasJfif ? jfifMinor : 1);
    record->density_unit = static_cast<UINT8>(densityUnit);
    record->X_density = densityOf(xDensity);
    record->Y_density = densityOf(yDensity);
    record->write_Adobe_marker = writeAdobe ? TRUE : FALSE;
    return true;
}

// Walks the chain of TIFF directories until both resolutions and the unit have been seen, possibly
// in different directories; only then is the result true. On false some outputs may already be
// changed. The unit is given in JFIF terms: 3 (centimetre) becomes 2, anything else 1.
bool JpegImage::extractResolution(const unsigned char* data, size_t length, float* xRes, float* yRes,
                                  unsigned short* unit) {
    if (!data || !xRes || !yRes || !unit)
        return false;
    const TiffWords words(data, length);
    // The 8-byte header: byte order, the number 42 and the offset of the first directory.
    if (!words.holds(0, 8) || words.u16(2) != 42)
        return false;
    bool seenX = false, seenY = false, seenUnit = false;
    std::set<uint32_t> visited;
    // Sixty bytes, for example, allow at most 10 directories.
    const size_t mostDirectories = length / kSmallestDirectory;
    for (uint32_t directory = words.u32(4); directory != 0;) {
        // A chain that comes back, or holds more directories than the data can, ends here.
        if (visited.size() >= mostDirectories || !visited.insert(directory).second)
            return false;
        if (!words.holds(directory, 2))
            return false;
        const uint16_t entries = words.u16(directory);
        size_t at = size_t{directory} + 2;
        for (uint16_t i = 0; i < entries; ++i, at += kEntrySize) {
            if (!words.holds(at, kEntrySize))
                return false;
            const uint16_t tag = words.u16(at), type = words.u16(at + 2);
            // The value field is the last four bytes of the entry. Bytes and shorts sit at its
            // start, while a rational has there the offset of its two words, counted from the
            // start of the data.
            const size_t value = at + 8;
            float number = 0;
            if (type == kTypeRational) {
                const uint32_t offset = words.u32(value);
                const uint32_t denominator = words.u32OrOne(uint64_t{offset} + 4);
                // The tag stays unseen, so a later entry may still supply it.
                if (denominator == 0)
                    continue;
                // Numerator 3000 over denominator 10 gives 300. A word lying outside the data
                // counts as 1.
                number = static_cast<float>(words.u32OrOne(offset)) / static_cast<float>(denominator);
            } else if (type == kTypeByte) {
                number = words.byte(value);
            } else if (type == kTypeShort) {
                number = words.u16(value);
            }
            // A resolution stored in another type than rational counts as 0, yet its tag is marked
            // as seen.
            const float resolution = type == kTypeRational ? number : 0.0f;
            if (tag == kXResolution) {
                *xRes = resolution;
                seenX = true;
            } else if (tag == kYResolution) {
                *yRes = resolution;
                seenY = true;
            } else if (tag == kResolutionUnit) {
                *unit = number == 3 ? 2 : 1;
                seenUnit = true;
            }
            // Stops at once, so damage further along the chain does not spoil a complete result.
            if (seenX && seenY && seenUnit)
                return true;
        }
        if (!words.holds(at, 4))
            return false;
        // The offset of the next directory follows the last entry; 0 ends the chain.
        directory = words.u32(at);
    }
    return false;
}

} // namespace Qvist
