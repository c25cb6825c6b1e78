/*
 * Supplies the defaults that let a table offer its bytes either from memory or from a store, plus
 * the bounds-checked big-endian writes that the fixed-size tables build their fields with.
 */
#include "resources/ttf/TTFTable.h"

#include "core/BigEndian.h"

namespace Qvist::Convert2Ttf {

TTFTable::TTFTable(const std::string& tag) : tag_(tagOf(tag)) {}

TTFTable::~TTFTable() = default;

uint32_t TTFTable::tagOf(const std::string& tag) {
    // Short tags are padded with spaces and long ones cut to four letters: "cvt" becomes "cvt ",
    // and "head" loads as 0x68656164.
    uint8_t bytes[4] = {' ', ' ', ' ', ' '};
    for (size_t i = 0; i < 4 && i < tag.size(); ++i)
        bytes[i] = static_cast<uint8_t>(tag[i]);
    return BigEndian::loadU32(bytes);
}

SmartPtr<BackingStore> TTFTable::getData() {
    return new BackingStore();
}

const uint8_t* TTFTable::getBytes(int& length) {
    // Null bytes send TTFWriter::write to getData, so a table should override one of the two.
    length = 0;
    return nullptr;
}

const uint8_t* TTFBlockTable::getBytes(int& length) {
    length = static_cast<int>(bytes_.size());
    return bytes_.data();
}

// A field past the end of the block is not written.
void TTFBlockTable::putU16(size_t at, uint16_t value) {
    if (at + 2 <= bytes_.size())
        BigEndian::storeU16(&bytes_[at], value);
}

void TTFBlockTable::putU32(size_t at, uint32_t value) {
    if (at + 4 <= bytes_.size())
        BigEndian::storeU32(&bytes_[at], value);
}

} // namespace Qvist::Convert2Ttf
