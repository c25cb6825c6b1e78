#include "core/TextConv.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list)
        s.push_back(static_cast<char>(b));
    return s;
}

std::wstring units(std::initializer_list<uint32_t> list) {
    std::wstring w;
    for (uint32_t u : list)
        w.push_back(static_cast<wchar_t>(u));
    return w;
}

// The system's converter, as an independent reference.
std::string systemConvert(const char* to, const char* from, const std::string& in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv_open");
    std::string out(in.size() * 2 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1) || srcLeft != 0)
        throw std::runtime_error("iconv");
    out.resize(out.size() - dstLeft);
    return out;
}

std::wstring fromUtf16le(const std::string& raw) {
    std::wstring w;
    for (size_t i = 0; i + 1 < raw.size(); i += 2)
        w.push_back(static_cast<wchar_t>(static_cast<unsigned char>(raw[i]) |
                                         (static_cast<unsigned char>(raw[i + 1]) << 8)));
    return w;
}

} // namespace

TEST(TextConv, WidenDecodesEachSequenceForm) {
    struct Case {
        const char* what;
        std::string in;
        std::wstring out;
    };
    const Case cases[] = {
        {"ascii", "abc", L"abc"},
        {"two bytes", bytes({0xC3, 0xA9}), units({0xE9})},
        {"three bytes", bytes({0xE2, 0x82, 0xAC}), units({0x20AC})},
        {"four bytes become a surrogate pair", bytes({0xF0, 0x9F, 0x98, 0x80}), units({0xD83D, 0xDE00})},
        {"embedded NUL", bytes({'a', 0, 'b'}), units({'a', 0, 'b'})},
        {"lone Latin-1 byte", bytes({0xE9}), units({0xE9})},
        {"stray continuation byte", bytes({0x80, 'a'}), units({0x80, 'a'})},
        {"bytes that begin nothing", bytes({0xF8, 0xFE, 0xFF}), units({0xF8, 0xFE, 0xFF})},
        {"overlong forms are accepted", bytes({0xC0, 0x80, 0xE0, 0x81, 0x81}), units({0, 0x41})},
        {"following bytes are taken as they come", bytes({0xC3, 0x41, 'z'}), units({0xC1, 'z'})},
        {"lead bytes above the last plane", bytes({0xF5, 0x80, 0x80, 0x80}), units({0xDCC0, 0xDC00})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(widen(c.in), c.out) << c.what;
}

// A sequence cut short by the end of the text is converted byte by byte; nothing past the
// end is read (a read of the terminator would show up as a different code point).
TEST(TextConv, WidenStopsAtTheEndOfATruncatedSequence) {
    struct Case {
        std::string in;
        std::wstring out;
    };
    const Case cases[] = {
        {bytes({0xC3}), units({0xC3})},
        {bytes({0xE2, 0x82}), units({0xE2, 0x82})},
        {bytes({0xF0, 0x9F, 0x98}), units({0xF0, 0x9F, 0x98})},
        {bytes({'a', 0xF0}), units({'a', 0xF0})},
        {bytes({0xC3, 0xA9, 0xE2}), units({0xE9, 0xE2})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(widen(c.in), c.out);
        // The same bytes inside a longer buffer: the decoder must not look beyond the string.
        std::string longer = c.in + bytes({0xBF, 0xBF, 0xBF});
        EXPECT_EQ(widen(longer.substr(0, c.in.size())), c.out);
    }
}

TEST(TextConv, NarrowEncodesEachLength) {
    struct Case {
        const char* what;
        std::wstring in;
        std::string out;
    };
    const Case cases[] = {
        {"ascii", L"abc", "abc"},
        {"two bytes", units({0xE9}), bytes({0xC3, 0xA9})},
        {"three bytes", units({0x20AC}), bytes({0xE2, 0x82, 0xAC})},
        {"surrogate pair", units({0xD83D, 0xDE00}), bytes({0xF0, 0x9F, 0x98, 0x80})},
        {"last unit a high surrogate", units({'a', 0xD83D}), bytes({'a', 0xED, 0xA0, 0xBD})},
        {"only unit a low surrogate", units({0xDE00}), bytes({0xED, 0xB8, 0x80})},
        {"a surrogate swallows the next unit", units({0xDE00, 'A'}), bytes({0xF6, 0x82, 0x91, 0x81})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(narrow(c.in), c.out) << c.what;
}

// Runs of ASCII of every length around the eight units tested at a time, with other text
// before, inside and after them: the other text converts as it does alone.
TEST(TextConv, AsciiRunsMeetOtherTextAtEveryOffset) {
    const std::string ascii = "0123456789abcdefghijklmnopq";
    const std::string others[] = {bytes({0xC3, 0xA9}), bytes({0xF0, 0x9F, 0x98, 0x80}), bytes({0x80}),
                                  bytes({0xFF})};
    const std::wstring wideOthers[] = {units({0xE9}), units({0xD83D, 0xDE00}), units({0x7FFFFFFF}),
                                       units({0xFFFFFFFF}), units({0x80})};
    for (size_t before = 0; before <= 19; ++before)
        for (size_t after = 0; after <= 9; ++after) {
            const std::string head = ascii.substr(0, before), tail = ascii.substr(before, after);
            const std::wstring wideHead(head.begin(), head.end()), wideTail(tail.begin(), tail.end());
            for (const std::string& other : others)
                EXPECT_EQ(widen(head + other + tail), wideHead + widen(other) + wideTail)
                    << before << "+" << after;
            for (const std::wstring& other : wideOthers)
                EXPECT_EQ(narrow(wideHead + other + wideTail), head + narrow(other) + tail)
                    << before << "+" << after;
            // A sequence cut short at the end of the text, after the run.
            EXPECT_EQ(widen(head + bytes({0xE2, 0x82})), wideHead + units({0xE2, 0x82}));
            // A high surrogate right after the run joins the unit after it.
            EXPECT_EQ(narrow(wideHead + units({0xD83D}) + wideTail),
                      tail.empty()
                          ? head + narrow(units({0xD83D}))
                          : head + narrow(units({0xD83D, static_cast<uint32_t>(tail[0])})) + tail.substr(1));
        }
}

// Every Unicode scalar value, converted both ways, against the system's converter.
TEST(TextConv, EveryScalarValueRoundTrips) {
    std::string utf32;
    for (uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        for (int k = 0; k < 4; ++k)
            utf32.push_back(static_cast<char>((cp >> (8 * k)) & 0xFF));
    }
    const std::string utf8 = systemConvert("UTF-8", "UTF-32LE", utf32);
    const std::wstring utf16 = fromUtf16le(systemConvert("UTF-16LE", "UTF-32LE", utf32));

    const std::wstring wide = widen(utf8);
    ASSERT_EQ(wide.size(), utf16.size());
    EXPECT_TRUE(wide == utf16);
    const std::string back = narrow(wide);
    ASSERT_EQ(back.size(), utf8.size());
    EXPECT_TRUE(back == utf8);
}

TEST(TextConv, BoolTexts) {
    EXPECT_EQ(stringify(true), "true");
    EXPECT_EQ(stringify(false), "false");
    EXPECT_EQ(stringifyW(true), L"true");
    EXPECT_EQ(stringifyW(false), L"false");

    struct Case {
        const char* text;
        bool value;
    };
    const Case cases[] = {
        {"true", true},  {"True", true},   {"false", false}, {"False", false}, {"1", true},    {"0", false},
        {"  0", false},  {"  1", true},    {"01", true},     {"1abc", true},   {"yes", false}, {"2", false},
        {"TRUE", false}, {"true ", false}, {"", false},      {"-1", false},    {"on", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(destringify<bool>(std::string(c.text)), c.value) << c.text;
        EXPECT_EQ(destringify<bool>(widen(c.text)), c.value) << c.text;
    }
}

TEST(TextConv, WhitespaceCharsInOrder) {
    EXPECT_EQ(whitespaceChars<char>(), std::string(" \t\n\v\f\r"));
    EXPECT_EQ(whitespaceChars<wchar_t>(), std::wstring(L" \t\n\v\f\r"));
}

TEST(TextConv, TokenizeGivesMaximalRuns) {
    using V = std::vector<std::string>;
    const std::string ws = whitespaceChars<char>();
    struct Case {
        std::string text;
        std::string delimiters;
        V tokens;
    };
    const Case cases[] = {
        {"  a b\t\tc ", ws, V{"a", "b", "c"}},
        {"", ws, V{}},
        {" \t\r\n ", ws, V{}},
        {"word", ws, V{"word"}},
        {",a,,b,", ",", V{"a", "b"}},
        {"a b", "", V{"a b"}},
        {"", "", V{}},
        {"x\vy\fz", ws, V{"x", "y", "z"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tokenize(c.text, c.delimiters), c.tokens) << c.text;

    EXPECT_EQ(tokenize(std::wstring(L"  a b\t\tc "), whitespaceChars<wchar_t>()),
              (std::vector<std::wstring>{L"a", L"b", L"c"}));
}
