/*
 * Turns the bytes of a BMP file into a BGR raster of 8 bits per component. The constructor reads
 * the headers, tests them against the file's size and the pixel limit, and sets good_ last;
 * getRawImage returns null without it. The decoders use the kept headers without testing them
 * again, so their offsets and sizes rest on the constructor's checks. Data goes from the store
 * into a buffer, then into the raster and the raw image. The store's read position is shared, so
 * the methods seek before they read.
 */
#include "resources/BmpImage.h"

#include "core/LittleEndian.h"
#include "resources/RawImage.h"
#include "resources/StoreRows.h"

#include <algorithm>
#include <cstring>

namespace Qvist {

namespace {

constexpr size_t kFileHeaderSize = 14;
// The info header's fields the reader uses end with the compression word.
constexpr uint32_t kSmallestInfoHeader = 20;
constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kRunLength8 = 1;
constexpr size_t kEntrySize = 4;

BmpImage::Headers readHeaders(BackingStore& store) {
    // The info header follows the file header directly, so one read of 14 + 20 = 34 bytes covers
    // both.
    uint8_t bytes[kFileHeaderSize + kSmallestInfoHeader] = {};
    store.seekStart(0);
    const size_t got = store.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    store.seekStart(0);
    BmpImage::Headers h;
    // A shorter file gives zeroed headers; zero bits per pixel then matches no variant, and the
    // image stays not good.
    if (got < sizeof bytes)
        return h;
    const uint8_t* info = bytes + kFileHeaderSize;
    h.pixelOffset = LittleEndian::loadU32(bytes + 10);
    h.infoSize = LittleEndian::loadU32(info);
    h.width = LittleEndian::loadI32(info + 4);
    h.height = LittleEndian::loadI32(info + 8);
    h.bitsPerPixel = LittleEndian::loadU16(info + 14);
    h.compression = LittleEndian::loadU32(info + 16);
    return h;
}

// Components, bits per component and the indexed flag of the variants the reader takes.
bool variantOf(const BmpImage::Headers& h, int* components, int* bits, bool* indexed) {
    switch (h.bitsPerPixel) {
    case 32:
        *components = 4, *bits = 8, *indexed = false;
        return h.compression == kUncompressed;
    case 24:
        *components = 3, *bits = 8, *indexed = false;
        return true;
    case 8:
        *components = 1, *bits = 8, *indexed = true;
        return h.compression == kUncompressed || h.compression == kRunLength8;
    case 4:
        *components = 1, *bits = 4, *indexed = true;
        return h.compression == kUncompressed;
    default:
        return false;
    }
}

// Counts a full table: 16 × 4 = 64 bytes for 4 bits, 256 × 4 = 1024 for 8. No index taken from a
// pixel can therefore run past it.
size_t tableSizeOf(const BmpImage::Headers& h) {
    return h.bitsPerPixel <= 8 ? (size_t{1} << h.bitsPerPixel) * kEntrySize : 0;
}

// Bytes of one row in the file: whole bytes, padded to four.
size_t fileRowOf(const BmpImage::Headers& h) {
    // Five 4-bit pixels are 20 bits, so 3 bytes, padded to 4; five 24-bit pixels are 15 bytes,
    // padded to 16.
    const size_t bytes = (size_t(h.width) * h.bitsPerPixel + 7) / 8;
    return (bytes + 3) & ~size_t{3};
}

void putEntry(uint8_t* pixel, const std::vector<uint8_t>& table, size_t index) {
    std::memcpy(pixel, table.data() + index * kEntrySize, 3);
}

} // namespace

BmpImage::BmpImage(const std::string& name, SmartPtr<BackingStore> file) : Image("bmp", ".bmp", name) {
    setData(file);
    headers_ = readHeaders(store());
    setWidth(headers_.width);
    setHeight(headers_.height);
    int components = 0, bits = 0;
    bool indexed = false;
    if (!variantOf(headers_, &components, &bits, &indexed))
        return;
    // The headers are checked before anything is read through them.
    const uint64_t size = store().size();
    // Widened before the sign change, as the lowest 32-bit height has no positive counterpart in
    // 32 bits.
    const int64_t rows = headers_.height < 0 ? -int64_t{headers_.height} : headers_.height;
    // The pixel offset must lie inside the file because the decoders subtract it from the size,
    // and the unsigned difference would wrap. The pixel array itself may be short.
    if (headers_.infoSize < kSmallestInfoHeader ||
        kFileHeaderSize + uint64_t{headers_.infoSize} + tableSizeOf(headers_) > size ||
        headers_.pixelOffset >= size || !withinPixelLimit(headers_.width, rows))
        return;
    topDown_ = headers_.height < 0;
    setHeight(static_cast<int32_t>(rows));
    setComponents(components);
    setBPC(bits);
    setIsIndexed(indexed);
    setColourMode(BGR);
    good_ = true;
}

BmpImage::~BmpImage() = default;

// Empty for 24 and 32 bits, where the row decoder does not look into it.
std::vector<uint8_t> BmpImage::colourTable() const {
    std::vector<uint8_t> table(tableSizeOf(headers_));
    store().seekStart(kFileHeaderSize + headers_.infoSize);
    readRow(store(), table);
    return table;
}

void BmpImage::decodeRows(std::vector<uint8_t>& raster, const std::vector<uint8_t>& table) const {
    const size_t width = static_cast<size_t>(getWidth()), height = static_cast<size_t>(getHeight());
    const size_t fileRow = fileRowOf(headers_);
    // The pixel array as far as the file holds it; rows beyond it stay zero.
    std::vector<uint8_t> data(
        std::min<uint64_t>(uint64_t{fileRow} * height, store().size() - headers_.pixelOffset));
    store().seekStart(headers_.pixelOffset);
    readRow(store(), data);
    // Counts the complete rows. With 8-byte rows, height 3 and 20 bytes of data this is 2; the
    // loop's "row <= rows" then lets in the third row with its 4 bytes.
    const size_t rows = std::min(height, data.size() / fileRow);
    std::vector<uint8_t> last(fileRow);
    for (size_t row = 0; row < height && row <= rows; ++row) {
        const uint8_t* in = data.data() + row * fileRow;
        if (row == rows) {
            // A row cut short by the file's end: what it has, the rest zero.
            std::copy(data.begin() + static_cast<std::ptrdiff_t>(row * fileRow), data.end(), last.begin());
            in = last.data();
        }
        // Rows are stored bottom row first unless the height says otherwise.
        uint8_t* out = raster.data() + (topDown_ ? row : height - 1 - row) * width * 3;
        for (size_t x = 0; x < width; ++x, out += 3) {
            switch (headers_.bitsPerPixel) {
            case 32:
                std::memcpy(out, in + x * 4, 3);
                break;
            case 24:
                std::memcpy(out, in + x * 3, 3);
                break;
            case 8:
                putEntry(out, table, in[x]);
                break;
            default:
                // The high four bits are the left pixel: 0x3A gives entry 3, then entry 10.
                putEntry(out, table, x % 2 == 0 ? in[x / 2] >> 4 : in[x / 2] & 0x0F);
                break;
            }
        }
    }
}

void BmpImage::decodeRunLengths(std::vector<uint8_t>& raster, const std::vector<uint8_t>& table) const {
    const size_t width = static_cast<size_t>(getWidth()), height = static_cast<size_t>(getHeight());
    std::vector<uint8_t> data(store().size() - headers_.pixelOffset);
    store().seekStart(headers_.pixelOffset);
    readRow(store(), data);
    // The position: x along the row and the row counted from the first stored one.
    size_t x = 0, row = 0;
    // Past the row's end x still advances but the pixel is dropped, so an overlong run neither
    // wraps into the next row nor writes outside the raster.
    auto place = [&](uint8_t index) {
        if (x < width && row < height) {
            const size_t target = topDown_ ? row : height - 1 - row;
            putEntry(&raster[(target * width + x) * 3], table, index);
        }
        ++x;
    };
    // Codes come in byte pairs: 03 07 is three pixels of entry 7, 00 00 ends the row, 00 01 ends
    // the picture, 00 02 is a delta, and 00 with 3 or more announces that many literal indices.
    for (size_t at = 0; at + 1 < data.size() && row < height;) {
        const uint8_t count = data[at], value = data[at + 1];
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                place(value);
        } else if (value == 0) {
            x = 0, ++row;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            // A delta moves right and on to later rows.
            if (at + 1 >= data.size())
                break;
            x += data[at], row += data[at + 1];
            at += 2;
        } else {
            for (int i = 0; i < value && at < data.size(); ++i)
                place(data[at++]);
            // Literals are padded to an even number of bytes: 00 03 takes 2 + 3 + 1 = 6 in all.
            // Without the skip the next pair would be read one byte off.
            if (value % 2 == 1)
                ++at;
        }
    }
}

SmartPtr<Image> BmpImage::getRawImage() {
    if (!good_)
        return nullptr;
    SmartPtr<RawImage> raw(new RawImage(getId() + ".rim", SmartPtr<Image>(this)));
    raw->setComponents(3);
    raw->setBPC(8);
    raw->setIsIndexed(false);
    raw->setPaletteInfo(0, 0, 0);
    raw->writeHeader();
    const std::vector<uint8_t> table = colourTable();
    // Starts zeroed, which gives pixels the decoders never reach their value. Both decoders place
    // rows width × 3 bytes apart, so the stride has to equal that.
    std::vector<uint8_t> raster(raw->getStride() * static_cast<size_t>(getHeight()));
    if (headers_.compression == kRunLength8 && headers_.bitsPerPixel == 8)
        decodeRunLengths(raster, table);
    else
        decodeRows(raster, table);
    raw->writeImageData(raster.data(), raster.size());
    store().seekStart(0);
    raw->getData()->seekStart(0);
    raw->getData()->shrinkCache();
    return raw;
}

} // namespace Qvist
