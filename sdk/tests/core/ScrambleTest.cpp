#include "core/Scramble.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qvist;

TEST(Scramble, EncodersGiveTheKnownForms) {
    EXPECT_EQ(Encrypt("abc"), "e9ffd9ffc9ff");
    EXPECT_EQ(encryptUTF8("abc"), "ffffe9d9c9");
    EXPECT_EQ(encryptUTF16(L"abc"), "e9ffd9ffc9ff");
    EXPECT_EQ(encryptUTF16(std::wstring(1, wchar_t(0x20AC))), "35fd");
    EXPECT_EQ(Encrypt("\xff"), "00ff");
    EXPECT_EQ(Encrypt(std::string(1, '\0')), "ffff");
    EXPECT_EQ(Encrypt(""), "");
    EXPECT_EQ(encryptUTF8(""), "");
    EXPECT_EQ(encryptUTF16(L""), "");
}

TEST(Scramble, DecodersGiveTheKnownTexts) {
    EXPECT_EQ(Decrypt("e9ffd9ffc9ff"), "abc");
    EXPECT_EQ(decryptUTF16("35fd"), std::wstring(1, wchar_t(0x20AC)));
    EXPECT_EQ(decryptUTF16("e9ffd9ffc9ff"), L"abc");
    for (const char* shortText : {"", "e", "e9", "e9f"}) {
        EXPECT_EQ(Decrypt(shortText), "") << shortText;
        EXPECT_EQ(decryptUTF16(shortText), L"") << shortText;
    }
}

TEST(Scramble, EveryByteAndUnitRoundTrips) {
    std::string allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes.push_back(static_cast<char>(b));
    EXPECT_EQ(Decrypt(Encrypt(allBytes)), allBytes);

    // A narrow form decodes as wide text into the same characters.
    std::wstring widened;
    for (int b = 0; b < 256; ++b)
        widened.push_back(static_cast<wchar_t>(b));
    EXPECT_EQ(decryptUTF16(Encrypt(allBytes)), widened);

    std::wstring allUnits;
    for (int u = 0; u < 0x10000; ++u)
        allUnits.push_back(static_cast<wchar_t>(u));
    EXPECT_EQ(decryptUTF16(encryptUTF16(allUnits)), allUnits);
}

// The decoders read digits leniently, as the C library's number reading does, and a last
// group may be shorter than four characters.
TEST(Scramble, DecodersAreLenientAboutTheirInput) {
    struct Case {
        const char* in;
        std::string out;
    };
    const Case cases[] = {
        {"e9ffd9", "ab"},                 // last group of two characters
        {"e9ffd", "a\xff"},               // last group of one: no number, so 0, complemented
        {"zzff", "\xff"},                 // no hexadecimal digit reads as 0
        {"e9XYd9ff", "ab"},               // third and fourth characters are ignored
        {"9 ff", std::string(1, '\xf6')}, // " 9": leading blank skipped, reads 9
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decrypt(c.in), c.out) << c.in;

    // Without "ff" in the third and fourth place, those two give the high byte.
    EXPECT_EQ(decryptUTF16("e9d9"), std::wstring(1, wchar_t(0x6261)));
}

// The marked form: "ffff" and at least one byte; the mark alone, or a text without it, is not.
TEST(Scramble, TheMarkedFormDecodesOnlyWithItsMarkAndABody) {
    std::string allBytes;
    for (int b = 1; b < 256; ++b)
        allBytes.push_back(static_cast<char>(b));
    EXPECT_EQ(decryptUTF8(encryptUTF8(allBytes)), allBytes);
    EXPECT_EQ(decryptUTF8("ffffe9d9c9"), "abc");
    for (const char* unmarked : {"", "ffff", "fff", "e9ffd9ffc9ff"}) {
        EXPECT_FALSE(isMarkedUTF8(unmarked)) << unmarked;
        EXPECT_EQ(decryptUTF8(unmarked), "") << unmarked;
    }
    EXPECT_TRUE(isMarkedUTF8("ffffe9"));
}

TEST(Scramble, ConvertUTF16toUTF8Narrows) {
    EXPECT_EQ(convertUTF16toUTF8(std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}), "\xF0\x9F\x98\x80");
}
