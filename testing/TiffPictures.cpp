// TIFF files made and read by libtiff itself, in memory.
#include "testing/Pictures.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace QvTesting {

namespace {

// A file in memory for libtiff's client procedures.
struct MemoryFile {
    std::string bytes;
    size_t position = 0;
};

MemoryFile& fileOf(thandle_t handle) {
    return *static_cast<MemoryFile*>(handle);
}

tmsize_t readMemory(thandle_t handle, void* data, tmsize_t size) {
    MemoryFile& f = fileOf(handle);
    const size_t n =
        std::min(static_cast<size_t>(size), f.bytes.size() - std::min(f.position, f.bytes.size()));
    std::memcpy(data, f.bytes.data() + f.position, n);
    f.position += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t writeMemory(thandle_t handle, void* data, tmsize_t size) {
    MemoryFile& f = fileOf(handle);
    if (f.bytes.size() < f.position + static_cast<size_t>(size))
        f.bytes.resize(f.position + static_cast<size_t>(size));
    std::memcpy(f.bytes.data() + f.position, data, static_cast<size_t>(size));
    f.position += static_cast<size_t>(size);
    return size;
}

toff_t seekMemory(thandle_t handle, toff_t offset, int whence) {
    MemoryFile& f = fileOf(handle);
    const int64_t base = whence == SEEK_CUR   ? static_cast<int64_t>(f.position)
                         : whence == SEEK_END ? static_cast<int64_t>(f.bytes.size())
                                              : 0;
    f.position = static_cast<size_t>(base + static_cast<int64_t>(offset));
    return f.position;
}

int closeMemory(thandle_t) {
    return 0;
}

toff_t sizeOfMemory(thandle_t handle) {
    return fileOf(handle).bytes.size();
}

int mapNothing(thandle_t, void**, toff_t*) {
    return 0;
}

void unmapNothing(thandle_t, void*, toff_t) {}

TIFF* openMemory(MemoryFile& file, const char* mode) {
    return TIFFClientOpen("memory", mode, &file, readMemory, writeMemory, seekMemory, closeMemory,
                          sizeOfMemory, mapNothing, unmapNothing);
}

uint16_t u16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

uint32_t u32(const std::string& b, size_t at) {
    return u16(b, at) | uint32_t(u16(b, at + 2)) << 16;
}

// Takes an entry out of the first directory: the entries behind it and the next directory's
// offset move up, and the values the entries point to stay where they are. The file is
// little-endian.
void dropTag(std::string& file, uint16_t tag) {
    const size_t directory = u32(file, 4);
    const uint16_t entries = u16(file, directory);
    for (size_t e = 0; e < entries; ++e) {
        const size_t at = directory + 2 + 12 * e;
        if (u16(file, at) != tag)
            continue;
        const size_t end = directory + 2 + 12 * size_t(entries) + 4;
        file.erase(at, 12);
        file.insert(end - 12, 12, '\0');
        const uint16_t left = static_cast<uint16_t>(entries - 1);
        file[directory] = static_cast<char>(left & 0xFF);
        file[directory + 1] = static_cast<char>(left >> 8);
        return;
    }
}

// The samples of one plane of interleaved 8-bit rows.
std::vector<uint8_t> planeOf(const TiffLayout& layout, uint16_t plane) {
    std::vector<uint8_t> out;
    for (size_t at = plane; at < layout.pixels.size(); at += layout.samples)
        out.push_back(layout.pixels[at]);
    return out;
}

void writeStrips(TIFF* tif, const TiffLayout& layout, const std::vector<uint8_t>& rows, uint32_t firstStrip,
                 size_t rowBytes, uint32_t rowsPerStrip) {
    const uint32_t strips = (layout.height + rowsPerStrip - 1) / rowsPerStrip;
    for (uint32_t s = 0; s < strips; ++s) {
        const size_t begin = size_t(s) * rowsPerStrip * rowBytes;
        const size_t size = std::min(rows.size() - begin, size_t(rowsPerStrip) * rowBytes);
        if (int(firstStrip + s) == layout.corruptStrip) {
            // Codes beyond any the table holds.
            std::vector<uint8_t> garbage(16, 0xFF);
            TIFFWriteRawStrip(tif, firstStrip + s, garbage.data(), static_cast<tmsize_t>(garbage.size()));
        } else {
            std::vector<uint8_t> strip(rows.begin() + begin, rows.begin() + begin + size);
            TIFFWriteEncodedStrip(tif, firstStrip + s, strip.data(), static_cast<tmsize_t>(strip.size()));
        }
    }
}

} // namespace

std::string encodeTiff(const TiffLayout& layout) {
    MemoryFile file;
    TIFF* tif = openMemory(file, "wl");
    if (!tif)
        throw std::runtime_error("libtiff could not open a file to write");
    const uint32_t rowsPerStrip = layout.rowsPerStrip ? layout.rowsPerStrip : layout.height;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, layout.width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, layout.height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, layout.samples);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, layout.bits);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, layout.photometric < 0 ? PHOTOMETRIC_RGB : layout.photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, layout.planar ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, layout.compression);
    if (layout.xResolution > 0)
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, double(layout.xResolution));
    if (layout.yResolution > 0)
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, double(layout.yResolution));
    if (layout.resolutionUnit >= 0)
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, layout.resolutionUnit);
    if (!layout.colourMap.empty()) {
        std::vector<uint16_t> map = layout.colourMap;
        const size_t n = map.size() / 3;
        TIFFSetField(tif, TIFFTAG_COLORMAP, map.data(), map.data() + n, map.data() + 2 * n);
    }
    if (!layout.extraSamples.empty()) {
        std::vector<uint16_t> extra = layout.extraSamples;
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, static_cast<int>(extra.size()), extra.data());
    }
    if (layout.planar) {
        for (uint16_t p = 0; p < layout.samples; ++p)
            writeStrips(tif, layout, planeOf(layout, p), p * ((layout.height + rowsPerStrip - 1) / rowsPerStrip),
                        layout.width, rowsPerStrip);
    } else {
        writeStrips(tif, layout, layout.pixels, 0, (size_t(layout.width) * layout.samples * layout.bits + 7) / 8,
                    rowsPerStrip);
    }
    const bool written = TIFFWriteDirectory(tif) == 1;
    TIFFClose(tif);
    if (!written)
        throw std::runtime_error("libtiff could not write the file");
    if (layout.photometric < 0)
        dropTag(file.bytes, TIFFTAG_PHOTOMETRIC);
    for (uint16_t tag : layout.droppedTags)
        dropTag(file.bytes, tag);
    return file.bytes;
}

std::vector<uint8_t> decodeTiffStrips(const std::string& bytes) {
    MemoryFile file{bytes, 0};
    TIFF* tif = openMemory(file, "r");
    if (!tif)
        throw std::runtime_error("libtiff could not open the file");
    std::vector<uint8_t> out, strip(static_cast<size_t>(TIFFStripSize(tif)));
    for (uint32_t s = 0; s < TIFFNumberOfStrips(tif); ++s) {
        const tmsize_t n = TIFFReadEncodedStrip(tif, s, strip.data(), static_cast<tmsize_t>(strip.size()));
        if (n < 0) {
            TIFFClose(tif);
            throw std::runtime_error("libtiff could not decode a strip");
        }
        out.insert(out.end(), strip.begin(), strip.begin() + n);
    }
    TIFFClose(tif);
    return out;
}

namespace {

// A one-row grey picture of `width` bytes, LZW-compressed in one strip, open for writing.
TIFF* openLzwRow(MemoryFile& file, size_t width) {
    TIFF* tif = openMemory(file, "wl");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 1u);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1u);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    return tif;
}

} // namespace

std::vector<uint8_t> decodeLzwStripWithLibtiff(const std::string& codes, size_t size) {
    MemoryFile file;
    TIFF* tif = openLzwRow(file, size);
    std::string raw = codes;
    TIFFWriteRawStrip(tif, 0, raw.data(), static_cast<tmsize_t>(raw.size()));
    TIFFWriteDirectory(tif);
    TIFFClose(tif);
    return decodeTiffStrips(file.bytes);
}

std::string encodeLzwStripWithLibtiff(const std::string& bytes) {
    MemoryFile file;
    TIFF* tif = openLzwRow(file, bytes.size());
    std::string row = bytes;
    TIFFWriteEncodedStrip(tif, 0, row.data(), static_cast<tmsize_t>(row.size()));
    TIFFWriteDirectory(tif);
    TIFFClose(tif);
    file.position = 0;
    tif = openMemory(file, "r");
    std::string codes(static_cast<size_t>(TIFFRawStripSize(tif, 0)), '\0');
    codes.resize(static_cast<size_t>(
        std::max<tmsize_t>(0, TIFFReadRawStrip(tif, 0, codes.data(), static_cast<tmsize_t>(codes.size())))));
    TIFFClose(tif);
    return codes;
}

} // namespace QvTesting
