#include "SpoolText.h"

namespace QvSpool {

std::string escapeField(const std::string& utf8) {
    std::string out;
    for (char ch : utf8) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F || c == '%' || c == '=') {
            out += '%';
            QvPlatform::appendHexByte(out, c);
        } else {
            out += ch;
        }
    }
    return out;
}

std::string unescapeField(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '%' && i + 2 < field.size() && QvPlatform::hexDigit(field[i + 1]) >= 0 &&
            QvPlatform::hexDigit(field[i + 2]) >= 0) {
            out += static_cast<char>(QvPlatform::hexDigit(field[i + 1]) * 16 +
                                     QvPlatform::hexDigit(field[i + 2]));
            i += 2;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::string toHex(const std::vector<uint8_t>& bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes)
        QvPlatform::appendHexByte(out, b);
    return out;
}

std::vector<uint8_t> fromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        int hi = QvPlatform::hexDigit(hex[i]), lo = QvPlatform::hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0)
            break;
        out.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return out;
}

} // namespace QvSpool
