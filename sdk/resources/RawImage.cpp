/*
 * Keeps a raster's geometry, held by Image, in step with the header bytes at the start of its
 * store. For a producer, writeHeader() checks the geometry set so far, fixes where the rows begin,
 * reserves the room and writes the records; palette and rows then go to the offsets this leaves.
 * Opening a stored raster runs the other way: readHeader() loads the records, consistent() tests
 * them against the store, and the geometry is taken over once they pass. The data methods share
 * the store's one position, so they seek before they work.
 */
#include "resources/RawImage.h"

#include "core/Exception.h"

#include <limits>

namespace Qvist {

namespace {

constexpr const char* kType = "raw";
constexpr const char* kExtension = ".rim";

bool isBitDepth(int32_t bits) {
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16;
}

// BackingStore takes its size as an int, so a larger request is capped: 3000000000 becomes
// 2147483647 instead of wrapping to a negative number.
int cacheSizeOf(size_t initialSize) {
    return static_cast<int>(std::min<size_t>(initialSize, std::numeric_limits<int>::max()));
}

} // namespace

RawImage::RawImage(const std::string& name, SmartPtr<Image> source)
    : Image(kType, kExtension, name, source) {}

RawImage::RawImage(const std::string& name, SmartPtr<BackingStore> store) : Image(kType, kExtension, name) {
    setData(store);
    readHeader();
}

RawImage::RawImage(const std::string& name, size_t initialSize) : Image(kType, kExtension, name) {
    setData(new BackingStore(cacheSizeOf(initialSize), nullptr));
}

RawImage::~RawImage() {
    if (bitmap_)
        DeleteObject(bitmap_);
}

// Before the first header the size is free. Afterwards it is measured against the palette header
// last written, whose size is 0 for a direct-colour raster, so there any palette data at all is
// refused.
void RawImage::setPaletteInfo(size_t size, unsigned int comps, int format) {
    if (header_.dataOffset != 0 && size > paletteHeader_.paletteDataSize)
        throw Exception("Cannot increase palette data length");
    setPaletteFields(size, static_cast<int>(comps), format);
}

void RawImage::writeHeader() {
    const int64_t width = getWidth(), height = getHeight();
    // Zero width or height skips the limit test, so an empty raster can still get a header.
    if (width < 0 || height < 0 || (width > 0 && height > 0 && !withinPixelLimit(width, height)))
        throw Exception("RawImage", "The raster is larger than the pixel limit");
    const uint64_t paletteEnd = RawPaletteHeader::kPaletteOffset + uint64_t(getPaletteDataSize());
    if (isIndexed() && paletteEnd > std::numeric_limits<uint32_t>::max())
        throw Exception("Cannot increase palette data length");
    // The first call picks the offset and later calls reuse it: 40 without a palette, 56 + 768 =
    // 824 for 256 entries of 3 bytes. Rows already written thus stay where the header says, even
    // when the palette shrinks.
    const uint32_t offset = header_.dataOffset != 0
                                ? header_.dataOffset
                                : static_cast<uint32_t>(isIndexed() ? paletteEnd : RawHeader::kSize);
    // A palette written into a header that first had none would cover the first rows.
    if (isIndexed() && paletteEnd > offset)
        throw Exception("Cannot increase palette data length");
    // The room comes first: a raster the store cannot hold leaves the image as it was.
    store().seekStart(0);
    store().reserve(
        static_cast<size_t>(offset + uint64_t(height) * strideOf(width, getComponents(), getBPC())));

    header_.dataOffset = offset;
    header_.magic = RawHeader::kMagic;
    header_.width = getWidth();
    header_.height = getHeight();
    header_.components = getComponents();
    header_.bitsPerComponent = getBPC();
    header_.colourMode = getColourMode();
    header_.scaleX = getScaleX();
    header_.scaleY = getScaleY();
    header_.indexed = isIndexed() ? 1 : 0;
    paletteHeader_ = RawPaletteHeader{};
    if (isIndexed())
        paletteHeader_ = {RawPaletteHeader::kPaletteOffset, static_cast<uint32_t>(getPaletteDataSize()),
                          static_cast<uint32_t>(getPaletteComps()), getIndexedImageFormat()};

    uint8_t bytes[RawHeader::kSize + RawPaletteHeader::kSize];
    header_.store(bytes);
    size_t length = RawHeader::kSize;
    if (isIndexed()) {
        paletteHeader_.store(bytes + RawHeader::kSize);
        length += RawPaletteHeader::kSize;
    }
    store().write(reinterpret_cast<const char*>(bytes), length);
}

void RawImage::readHeader() {
    BackingStore& in = store();
    in.seekStart(0);
    // Zeroed so that a store shorter than a header loads as zeros rather than as stack contents.
    uint8_t bytes[RawHeader::kSize + RawPaletteHeader::kSize] = {};
    bool read = in.read(reinterpret_cast<char*>(bytes), RawHeader::kSize) == RawHeader::kSize;
    RawHeader header = RawHeader::load(bytes);
    RawPaletteHeader palette;
    // A reader tests bit 0 of the indexed word's first byte.
    const bool indexed = (bytes[36] & 1) != 0;
    if (read && header.magic == RawHeader::kMagic && indexed) {
        read = in.read(reinterpret_cast<char*>(bytes + RawHeader::kSize), RawPaletteHeader::kSize) ==
               RawPaletteHeader::kSize;
        palette = RawPaletteHeader::load(bytes + RawHeader::kSize);
    }
    in.seekStart(0);
    if (!read || header.magic != RawHeader::kMagic || !consistent(header, palette)) {
        badHeader_ = true;
        header_ = RawHeader{};
        paletteHeader_ = RawPaletteHeader{};
        clearGeometry();
        return;
    }
    header_ = header;
    paletteHeader_ = palette;
    setWidth(header.width);
    setHeight(header.height);
    setComponents(header.components);
    setBPC(header.bitsPerComponent);
    setColourMode(static_cast<ColourMode>(header.colourMode));
    setScaleX(header.scaleX);
    setScaleY(header.scaleY);
    setIsIndexed(indexed);
    if (indexed)
        setPaletteFields(palette.paletteDataSize, static_cast<int>(palette.paletteComps),
                         palette.indexedImageFormat);
}

// Every number is checked before anything is sized or read from it, in 64 bits.
bool RawImage::consistent(const RawHeader& header, const RawPaletteHeader& palette) const {
    const bool indexed = (header.indexed & 1) != 0;
    if (!withinPixelLimit(header.width, header.height) || !isBitDepth(header.bitsPerComponent) ||
        header.colourMode < RGB || header.colourMode > CMYKAlpha)
        return false;
    // Indices are one component per pixel, whatever mode their palette entries have.
    const int expectedComponents = indexed ? 1 : componentsOf(static_cast<ColourMode>(header.colourMode));
    if (header.components != expectedComponents)
        return false;
    uint64_t rowsStart = RawHeader::kSize;
    if (indexed) {
        // The entry size is tested before the division, so it cannot be zero there. With 3-byte
        // entries 768 bytes pass, while 770 leave 2 over and fail.
        if (palette.paletteOffset != RawPaletteHeader::kPaletteOffset ||
            (palette.paletteComps != 3 && palette.paletteComps != 4) ||
            palette.paletteDataSize % palette.paletteComps != 0)
            return false;
        rowsStart = uint64_t(RawPaletteHeader::kPaletteOffset) + palette.paletteDataSize;
    }
    // A gap between palette and rows is accepted, since writeHeader() leaves one when a palette
    // shrinks; an overlap is not.
    if (header.dataOffset < rowsStart)
        return false;
    const uint64_t rows =
        uint64_t(header.height) * strideOf(header.width, header.components, header.bitsPerComponent);
    // With rows from 40 on, a height of 50 and a stride of 300, the store must hold at least 15040
    // bytes; more is accepted.
    return header.dataOffset + rows <= store().size();
}

// writeHeader() must come first: until then the offset is 0 and the data would land in the
// header's place.
void RawImage::writeImageData(const unsigned char* data, size_t size) {
    BackingStore& out = store();
    const size_t position = out.tell();
    const size_t end = getHeaderOffset() + size;
    if (out.size() < end)
        out.resizeCache(end);
    out.seekStart(getHeaderOffset());
    if (size > 0)
        out.write(reinterpret_cast<const char*>(data), size);
    out.seekStart(position);
}

void RawImage::writePaletteData(const unsigned char* data) {
    if (!isIndexed() || getPaletteDataSize() == 0)
        return;
    BackingStore& out = store();
    const size_t position = out.tell();
    out.seekStart(RawPaletteHeader::kPaletteOffset);
    // The caller's buffer must hold at least getPaletteDataSize() bytes.
    out.write(reinterpret_cast<const char*>(data), getPaletteDataSize());
    out.seekStart(position);
}

// The result is the image's own store, not a copy: reading or writing through it moves the same
// position that getPaletteData() sets.
SmartPtr<BackingStore> RawImage::getImageData() {
    store().seekStart(getHeaderOffset());
    return getData();
}

SmartPtr<BackingStore> RawImage::getPaletteData() {
    if (!isIndexed())
        return nullptr;
    store().seekStart(RawPaletteHeader::kPaletteOffset);
    return getData();
}

} // namespace Qvist
