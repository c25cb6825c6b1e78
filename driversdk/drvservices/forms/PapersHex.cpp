#include "forms/PapersHex.h"

namespace Qvist {

namespace {

// Reads numbers of a given number of digits from the text, refusing anything but upper-case
// hexadecimal digits and running past the end.
class HexReader {
public:
    explicit HexReader(std::string_view text) : text_(text) {}
    bool read(size_t digits, uint32_t& value) {
        if (text_.size() - pos_ < digits)
            return false;
        value = 0;
        for (size_t i = 0; i < digits; ++i) {
            const char c = text_[pos_ + i];
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0)
                return false;
            value = (value << 4) | static_cast<uint32_t>(d);
        }
        pos_ += digits;
        return true;
    }
    size_t left() const { return text_.size() - pos_; }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

} // namespace

std::optional<std::vector<Form>> parsePapersHex(std::string_view text) {
    HexReader in(text);
    uint32_t raw;
    if (!in.read(8, raw))
        return std::nullopt;
    const int32_t count = static_cast<int32_t>(raw);
    std::vector<Form> papers;
    if (count <= 0)
        return papers;
    // The shortest record: the end unit and two numbers.
    if (static_cast<size_t>(count) > in.left() / 20)
        return std::nullopt;
    for (int32_t i = 0; i < count; ++i) {
        std::wstring name;
        for (;;) {
            uint32_t low, high;
            if (!in.read(2, low) || !in.read(2, high))
                return std::nullopt;
            const uint32_t unit = low | (high << 8);
            if (unit == 0)
                break;
            if (name.size() == kMaxPaperName)
                return std::nullopt;
            name += static_cast<wchar_t>(unit);
        }
        uint32_t width, height;
        if (!in.read(8, width) || !in.read(8, height))
            return std::nullopt;
        papers.emplace_back(std::move(name), static_cast<int32_t>(width), static_cast<int32_t>(height));
    }
    return papers;
}

} // namespace Qvist
