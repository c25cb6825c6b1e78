#include "core/TextConv.h"

#include "qvplatform/Text.h"

#include <cstdint>
#include <cstring>
#include <locale>
#include <sstream>
#include <type_traits>

namespace Qvist {

namespace {

using QvPlatform::appendUtf8;

void appendUtf16(std::wstring& out, uint32_t cp) {
    if (cp <= 0xFFFF) {
        out.push_back(static_cast<wchar_t>(cp));
        return;
    }
    out.push_back(static_cast<wchar_t>((0xD7C0 + (cp >> 10)) & 0xFFFF));
    out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
}

// Length of the sequence a lead byte begins, and the bits it contributes; 1 and the byte
// itself for a byte that cannot begin a sequence.
size_t sequenceLength(unsigned char lead, uint32_t& bits) {
    if (lead < 0x80) {
        bits = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        bits = lead & 0x1F;
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        bits = lead & 0x0F;
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        bits = lead & 0x07;
        return 4;
    }
    bits = lead;
    return 1;
}

// The end of the run of ASCII units (below 0x80) that starts at `from`. Eight units are tested
// at a time while they last, so long runs cost one test per eight units.
template <class Unit> size_t asciiRunEnd(const Unit* in, size_t from, size_t n) {
    size_t end = from;
    while (n - end >= 8) {
        uint32_t any = 0;
        for (size_t k = 0; k < 8; ++k)
            any |= static_cast<uint32_t>(static_cast<std::make_unsigned_t<Unit>>(in[end + k]));
        if (any >= 0x80)
            break;
        end += 8;
    }
    while (end < n && static_cast<uint32_t>(static_cast<std::make_unsigned_t<Unit>>(in[end])) < 0x80)
        ++end;
    return end;
}

// Appends the run of ASCII units at `from` to `out` unit for unit (ASCII is the same in UTF-8
// and UTF-16) and returns where the run ends.
template <class Unit, class Out> size_t appendAsciiRun(const Unit* in, size_t from, size_t n, Out& out) {
    const size_t end = asciiRunEnd(in, from, n);
    const size_t at = out.size();
    out.resize(at + (end - from));
    auto* dst = out.data() + at;
    for (size_t k = from; k < end; ++k)
        dst[k - from] = static_cast<typename Out::value_type>(in[k]);
    return end;
}

template <class C> bool isWord(const std::basic_string<C>& text, const char* word) {
    size_t n = std::strlen(word);
    if (text.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (text[i] != static_cast<C>(word[i]))
            return false;
    return true;
}

template <class C> bool textToBool(const std::basic_string<C>& text) {
    if (isWord(text, "true") || isWord(text, "True"))
        return true;
    if (isWord(text, "false") || isWord(text, "False"))
        return false;
    std::basic_istringstream<C> in(text);
    in.imbue(std::locale::classic());
    bool value = false;
    in >> value;
    return !in.fail() && value;
}

template <class S> std::vector<S> splitTokens(const S& text, const S& delimiters) {
    std::vector<S> tokens;
    size_t start = text.find_first_not_of(delimiters);
    while (start != S::npos) {
        size_t end = text.find_first_of(delimiters, start);
        tokens.push_back(text.substr(start, end == S::npos ? S::npos : end - start));
        if (end == S::npos)
            break;
        start = text.find_first_not_of(delimiters, end);
    }
    return tokens;
}

} // namespace

std::wstring widen(const std::string& text) {
    std::wstring out;
    out.reserve(text.size() + 1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        if (bytes[i] < 0x80) {
            i = appendAsciiRun(bytes, i, n, out);
            continue;
        }
        uint32_t cp = 0;
        size_t len = sequenceLength(bytes[i], cp);
        if (len > n - i) {
            // Cut short by the end of the text: what is left, byte by byte.
            for (; i < n; ++i)
                out.push_back(static_cast<wchar_t>(bytes[i]));
            break;
        }
        for (size_t k = 1; k < len; ++k)
            cp = (cp << 6) | (bytes[i + k] & 0x3F);
        i += len;
        appendUtf16(out, cp);
    }
    return out;
}

namespace {

// The bytes appendUtf8 gives a code point.
size_t utf8Length(uint32_t cp) {
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

} // namespace

// Two passes, the length and then the bytes, so the text is written into its own size at once.
// A unit from 0xD800 to 0xDFFF with a unit after it joins that unit into one code point,
// whatever the two are.
std::string narrow(const std::wstring& text) {
    const size_t n = text.size();
    size_t length = 0;
    for (size_t i = 0; i < n;) {
        if (static_cast<uint32_t>(text[i]) < 0x80) {
            const size_t end = asciiRunEnd(text.data(), i, n);
            length += end - i;
            i = end;
            continue;
        }
        uint32_t unit = static_cast<uint32_t>(text[i]);
        if (unit >= 0xD800 && unit <= 0xDFFF && i + 1 < n) {
            length +=
                utf8Length(0x10000 + (unit - 0xD800) * 0x400 + (static_cast<uint32_t>(text[i + 1]) - 0xDC00));
            i += 2;
        } else {
            length += utf8Length(unit);
            i += 1;
        }
    }
    std::string out(length, '\0');
    char* o = out.data();
    for (size_t i = 0; i < n;) {
        uint32_t unit = static_cast<uint32_t>(text[i]);
        if (unit < 0x80) {
            const size_t end = asciiRunEnd(text.data(), i, n);
            for (; i < end; ++i)
                *o++ = static_cast<char>(text[i]);
            continue;
        }
        uint32_t cp = unit;
        if (unit >= 0xD800 && unit <= 0xDFFF && i + 1 < n) {
            cp = 0x10000 + (unit - 0xD800) * 0x400 + (static_cast<uint32_t>(text[i + 1]) - 0xDC00);
            i += 2;
        } else {
            i += 1;
        }
        o = QvPlatform::putUtf8(o, cp);
    }
    return out;
}

std::string stringify(bool value) {
    return value ? "true" : "false";
}
std::wstring stringifyW(bool value) {
    return value ? L"true" : L"false";
}

template <> bool destringify<bool>(const std::string& text) {
    return textToBool(text);
}
template <> bool destringify<bool>(const std::wstring& text) {
    return textToBool(text);
}

template <> std::string whitespaceChars<char>() {
    return " \t\n\v\f\r";
}
template <> std::wstring whitespaceChars<wchar_t>() {
    return L" \t\n\v\f\r";
}

std::vector<std::string> tokenize(const std::string& text, const std::string& delimiters) {
    return splitTokens(text, delimiters);
}

std::vector<std::wstring> tokenize(const std::wstring& text, const std::wstring& delimiters) {
    return splitTokens(text, delimiters);
}

} // namespace Qvist
