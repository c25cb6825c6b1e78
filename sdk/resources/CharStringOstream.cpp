/*
 * Encrypts bytes with a running 16-bit key and passes them on raw or as hexadecimal text.
 */
#include "resources/CharStringOstream.h"

#include <string>

namespace Qvist::ConvertFont {

CharStringOstream::CharStringOstream(SmartPtr<OutputStream> target, uint16_t key, bool raw)
    : target_(target), key_(key), raw_(raw) {}

CharStringOstream::~CharStringOstream() = default;

size_t CharStringOstream::write(const char* data, size_t count) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    if (!raw_)
        text.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        const auto c = static_cast<uint8_t>(static_cast<uint8_t>(data[i]) ^ (key_ >> 8));
        // The encrypted byte feeds the next key, so order matters. From key 4330 (0x10EA) a zero
        // byte becomes 0x10, and the key becomes (16 + 4330) × 52845 + 22719, cut to 16 bits:
        // 48945.
        key_ = static_cast<uint16_t>((uint32_t(c) + key_) * c1_ + c2_);
        if (raw_) {
            const char byte = static_cast<char>(c);
            target_->write(&byte, 1);
        } else {
            text += kHex[c >> 4];
            text += kHex[c & 15];
        }
    }
    if (!raw_)
        target_->write(text);
    return count;
}

void CharStringOstream::flush() {
    target_->flush();
}

} // namespace Qvist::ConvertFont
