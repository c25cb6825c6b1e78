/*
 * Turns arbitrary bytes into text that a PostScript interpreter reads back as one string or one
 * name. A single character test, isRegular, decides both what a name literal keeps and what a
 * whole name may hold, while string contents are escaped byte by byte with nothing dropped.
 */
#include "resources/PostScriptText.h"

#include <cstring>

namespace Qvist::ConvertFont {

namespace {

bool isRegular(unsigned char c) {
    // The range test comes first because strchr would also find the terminating zero.
    return c > 0x20 && c < 0x7F && !std::strchr("()<>[]{}/%", c);
}

} // namespace

std::string escapePostScriptString(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c == '\\' || c == '(' || c == ')') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c > 0x7E) {
            // Three digits even for small values, so that a digit following in the text is not
            // read into the escape: 0x0A gives \012 and 0xE9 gives \351.
            const char octal[] = {'\\', static_cast<char>('0' + (c >> 6)),
                                  static_cast<char>('0' + ((c >> 3) & 7)), static_cast<char>('0' + (c & 7))};
            out.append(octal, sizeof octal);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string postScriptNameLiteral(const std::string& text) {
    std::string out = "/";
    const size_t from = !text.empty() && text[0] == '/' ? 1 : 0;
    for (size_t i = from; i < text.size(); ++i)
        if (isRegular(static_cast<unsigned char>(text[i])))
            out += text[i];
    return out.size() > 1 ? out : "/Font";
}

bool isPostScriptName(const std::string& text) {
    if (text.empty())
        return false;
    for (unsigned char c : text)
        if (!isRegular(c))
            return false;
    return true;
}

} // namespace Qvist::ConvertFont
