/*
 * Converts the two raster header records to and from fixed little-endian bytes, word by word, so
 * that neither the host's byte order nor struct padding reaches the store. The store() and load()
 * of a record must keep the same offsets. Neither checks values or buffer length: the caller
 * provides kSize bytes and judges what was loaded.
 */
#include "resources/RawHeader.h"

#include "core/LittleEndian.h"

#include <bit>

namespace Qvist {

void RawHeader::store(uint8_t* at) const {
    LittleEndian::storeU32(at, magic);
    LittleEndian::storeU32(at + 4, dataOffset);
    LittleEndian::storeI32(at + 8, width);
    LittleEndian::storeI32(at + 12, height);
    LittleEndian::storeI32(at + 16, components);
    LittleEndian::storeI32(at + 20, bitsPerComponent);
    LittleEndian::storeI32(at + 24, colourMode);
    // A float travels as its bit pattern and so comes back exactly: 1.0f is stored as the bytes 00
    // 00 80 3F.
    LittleEndian::storeU32(at + 28, std::bit_cast<uint32_t>(scaleX));
    LittleEndian::storeU32(at + 32, std::bit_cast<uint32_t>(scaleY));
    // The tenth word ends the record at 36 + 4 = 40 bytes, kSize; the 16 bytes of the palette
    // header then give kPaletteOffset, 56.
    LittleEndian::storeU32(at + 36, indexed);
}

RawHeader RawHeader::load(const uint8_t* at) {
    RawHeader h;
    h.magic = LittleEndian::loadU32(at);
    h.dataOffset = LittleEndian::loadU32(at + 4);
    h.width = LittleEndian::loadI32(at + 8);
    h.height = LittleEndian::loadI32(at + 12);
    h.components = LittleEndian::loadI32(at + 16);
    h.bitsPerComponent = LittleEndian::loadI32(at + 20);
    h.colourMode = LittleEndian::loadI32(at + 24);
    h.scaleX = std::bit_cast<float>(LittleEndian::loadU32(at + 28));
    h.scaleY = std::bit_cast<float>(LittleEndian::loadU32(at + 32));
    h.indexed = LittleEndian::loadU32(at + 36);
    return h;
}

void RawPaletteHeader::store(uint8_t* at) const {
    LittleEndian::storeU32(at, paletteOffset);
    LittleEndian::storeU32(at + 4, paletteDataSize);
    LittleEndian::storeU32(at + 8, paletteComps);
    LittleEndian::storeI32(at + 12, indexedImageFormat);
}

RawPaletteHeader RawPaletteHeader::load(const uint8_t* at) {
    RawPaletteHeader h;
    h.paletteOffset = LittleEndian::loadU32(at);
    h.paletteDataSize = LittleEndian::loadU32(at + 4);
    h.paletteComps = LittleEndian::loadU32(at + 8);
    h.indexedImageFormat = LittleEndian::loadI32(at + 12);
    return h;
}

} // namespace Qvist
