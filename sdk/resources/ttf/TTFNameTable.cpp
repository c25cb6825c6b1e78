#include "resources/ttf/TTFNameTable.h"

#include "core/BigEndian.h"
#include "core/TextConv.h"

#include <algorithm>

namespace Qvist::Convert2Ttf {

namespace {

constexpr size_t kHeader = 6;
constexpr size_t kRecord = 12;
constexpr size_t kMaxStorage = 0xFFFF;

// The stored bytes of a text: UTF-16 big-endian units on platform 3, else the bytes.
std::vector<uint8_t> encoded(const std::string& text, uint16_t platform) {
    std::vector<uint8_t> out;
    if (platform == 3) {
        for (wchar_t unit : widen(text)) {
            out.push_back(static_cast<uint8_t>(unit >> 8));
            out.push_back(static_cast<uint8_t>(unit));
        }
    } else {
        out.assign(text.begin(), text.end());
    }
    return out;
}

} // namespace

TTFNameTable::TTFNameTable() : TTFTable("name") {}

void TTFNameTable::addName(const std::string& text, uint16_t platform, uint16_t nameID) {
    names_.push_back({platform, nameID, text});
}

const uint8_t* TTFNameTable::getBytes(int& length) {
    if (!built_)
        build();
    length = static_cast<int>(bytes_.size());
    return bytes_.data();
}

// Each text is followed by at least one zero byte and starts at an even position: on
// platform 3 a zero unit follows the units, elsewhere the position moves on by half the byte
// count plus one unit.
void TTFNameTable::build() {
    built_ = true;
    const size_t stringOffset = kHeader + kRecord * names_.size();
    std::vector<uint8_t> storage;
    bytes_.assign(stringOffset, 0);
    BigEndian::storeU16(&bytes_[2], static_cast<uint16_t>(names_.empty() ? 0 : names_.size() - 1));
    BigEndian::storeU16(&bytes_[4], static_cast<uint16_t>(stringOffset));
    size_t position = 0;
    for (size_t i = 0; i < names_.size(); ++i) {
        const Name& name = names_[i];
        std::vector<uint8_t> text = encoded(name.text, name.platform);
        const size_t room = position < kMaxStorage ? kMaxStorage - position : 0;
        text.resize(std::min(text.size(), name.platform == 3 ? room & ~size_t(1) : room));
        uint8_t* r = &bytes_[kHeader + kRecord * i];
        const bool windows = name.platform == 3;
        BigEndian::storeU16(r, name.platform);
        BigEndian::storeU16(r + 2, windows ? 1 : 0);
        BigEndian::storeU16(r + 4, windows ? 0x0409 : 0);
        BigEndian::storeU16(r + 6, name.nameID);
        BigEndian::storeU16(r + 8, static_cast<uint16_t>(text.size()));
        BigEndian::storeU16(r + 10, static_cast<uint16_t>(std::min(position, kMaxStorage)));
        const size_t next = windows ? position + text.size() + 2 : position + 2 * (text.size() / 2 + 1);
        storage.resize(next, 0);
        std::copy(text.begin(), text.end(), storage.begin() + static_cast<std::ptrdiff_t>(position));
        position = next;
    }
    bytes_.insert(bytes_.end(), storage.begin(), storage.end());
}

} // namespace Qvist::Convert2Ttf
