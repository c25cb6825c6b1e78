// A value that joins a PJL command: a setting's or a user's text made safe to put on a line
// the printer obeys. It cannot end its line, start a command or close a quoted string: its
// bytes 0x00 to 0x1F are dropped and each double quote becomes an apostrophe. Every value a
// template command takes goes through here, so no writer can forget the rule.
#pragma once
#include <string>
#include <string_view>

namespace Qvist {

class PJLValue {
public:
    PJLValue() = default;
    PJLValue(std::string_view text) : text_(clean(text)) {}
    PJLValue(const std::string& text) : PJLValue(std::string_view(text)) {}
    PJLValue(const char* text) : PJLValue(std::string_view(text)) {}

    // The cleaned text between the double quotes the writer itself puts around it.
    static PJLValue quoted(std::string_view text);

    const std::string& text() const { return text_; }
    bool empty() const { return text_.empty(); }

    // The text without its bytes 0x00 to 0x1F; DEL and bytes above 0x7F stay (the trail bytes
    // of the multi-byte code pages and of UTF-8 never fall below 0x40).
    static std::string withoutControlCodes(std::string_view text);
    // The rule above: without control codes, double quotes as apostrophes.
    static std::string clean(std::string_view text);
    // The same rule into `out`, which has room for text.size() bytes; returns the bytes written.
    static size_t cleanInto(std::string_view text, char* out);

private:
    std::string text_;
};

} // namespace Qvist
