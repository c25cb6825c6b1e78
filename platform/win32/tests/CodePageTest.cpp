#include "qvplatform/Identity.h"
#include "winbase.h"
#include "winnls.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// The bytes of a conversion through the two-call protocol; "<error n>" when either call fails.
std::string convert(UINT codePage, const std::wstring& text, const char* defaultChar = nullptr,
                    BOOL* usedDefault = nullptr) {
    int size = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                   defaultChar, usedDefault);
    if (size == 0)
        return "<error " + std::to_string(GetLastError()) + ">";
    std::string out(static_cast<size_t>(size), '\0');
    if (WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                            defaultChar, usedDefault) != size)
        return "<error " + std::to_string(GetLastError()) + ">";
    return out;
}

} // namespace

TEST(CodePages, KnownPagesAndTheirInformation) {
    for (UINT page : {437u, 874u, 932u, 936u, 949u, 950u, 1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u,
                      1257u, 1258u, 20127u, 28591u, 65000u, 65001u})
        EXPECT_TRUE(IsValidCodePage(page)) << page;
    for (UINT page : {0u, 1u, 12345u, 1259u})
        EXPECT_FALSE(IsValidCodePage(page)) << page;

    CPINFO info;
    ASSERT_TRUE(GetCPInfo(932, &info));
    EXPECT_EQ(info.MaxCharSize, 2u);
    EXPECT_EQ(info.DefaultChar[0], '?');
    EXPECT_EQ(std::string(reinterpret_cast<char*>(info.LeadByte), 4), "\x81\x9F\xE0\xFC");
    EXPECT_FALSE(GetCPInfo(12345, &info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    CPINFOEXW ex;
    ASSERT_TRUE(GetCPInfoExW(CP_ACP, 0, &ex)); // the ANSI page, settable
    EXPECT_EQ(ex.CodePage, 1252u);
    QvPlatform::CodePages::setACP(1251);
    EXPECT_EQ(GetACP(), 1251u);
    ASSERT_TRUE(GetCPInfoExW(CP_ACP, 0, &ex));
    EXPECT_EQ(ex.CodePage, 1251u);
    QvPlatform::CodePages::reset();
    EXPECT_EQ(GetACP(), 1252u);
}

TEST(CodePages, MissingCharactersBecomeTheDefaultCharacter) {
    BOOL used = TRUE;
    EXPECT_EQ(convert(1252, L"caf\u00E9", nullptr, &used), "caf\xE9");
    EXPECT_FALSE(used);
    EXPECT_EQ(convert(1252, L"\u0100\u03A9x", nullptr, &used), "??x"); // no best fit: A-macron is not "A"
    EXPECT_TRUE(used);
    EXPECT_EQ(convert(1252, L"\u03A9", "*"), "*");
    EXPECT_EQ(convert(20127, L"\u00E9"), "?");
    EXPECT_EQ(convert(28591, L"\u00E9\u20AC"), "\xE9?");
    EXPECT_EQ(convert(932, L"\u5C71\u00E9"), "\x8E\x52?");
    EXPECT_EQ(convert(936, L"\u4E2D"), "\xD6\xD0");
    EXPECT_EQ(convert(1252, std::wstring(L"\xD83D\xDE00", 2)), "?"); // one per character
    EXPECT_EQ(convert(1252, std::wstring(1, L'\xD800')), "?");       // a lone surrogate
}

// A text converts as its characters one by one do, wherever in it the characters a page lacks
// and the lone surrogates fall, and on every thread (each keeps its own converters).
TEST(CodePages, ATextConvertsAsItsCharactersOneByOne) {
    const std::wstring text = std::wstring(L"caf\u00E9 \u20AC\u03A9\u5C71\u4E2D-") + L'\xD800' + L"x" +
                              std::wstring(L"\xD83D\xDE00", 2) + L"\u00FC\u0100\u1EA0z" + L'\xDC00';
    for (UINT page : {437u, 932u, 936u, 949u, 950u, 1250u, 1251u, 1252u, 1258u, 20127u, 28591u}) {
        std::string oneByOne;
        for (size_t i = 0; i < text.size(); ++i) {
            const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF &&
                              text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
            oneByOne += convert(page, text.substr(i, pair ? 2 : 1), "*");
            i += pair ? 1 : 0;
        }
        EXPECT_EQ(convert(page, text, "*"), oneByOne) << page;
        std::string onAnotherThread;
        std::thread([&] { onAnotherThread = convert(page, text, "*"); }).join();
        EXPECT_EQ(onAnotherThread, oneByOne) << page;
    }
}

TEST(CodePages, UnicodePagesRefuseADefaultCharacter) {
    EXPECT_EQ(convert(65001, L"\u00FC\u5C71"), "\xC3\xBC\xE5\xB1\xB1");
    EXPECT_EQ(convert(65001, std::wstring(L"\xD83D\xDE00", 2)), "\xF0\x9F\x98\x80");
    EXPECT_EQ(convert(65001, std::wstring(1, L'\xDC00')), "\xEF\xBF\xBD");
    EXPECT_EQ(convert(65001, L"a", "?"), "<error 87>");
    BOOL used;
    EXPECT_EQ(convert(65001, L"a", nullptr, &used), "<error 87>");
    EXPECT_EQ(convert(65000, L"a", "?"), "<error 87>");
}

TEST(CodePages, BufferProtocol) {
    char buffer[8] = {};
    // With -1 the terminator is converted and counted.
    EXPECT_EQ(WideCharToMultiByte(1252, 0, L"ab", -1, buffer, sizeof buffer, nullptr, nullptr), 3);
    EXPECT_EQ(std::string(buffer, 3), std::string("ab\0", 3));
    EXPECT_EQ(WideCharToMultiByte(1252, 0, L"abc", 3, buffer, 2, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(WideCharToMultiByte(1252, 0, L"abc", 0, buffer, 2, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(WideCharToMultiByte(12345, 0, L"abc", 3, buffer, 8, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

namespace {

// The units of a conversion to UTF-16 through the two-call protocol; "<error n>" when either
// call fails.
std::wstring toWide(UINT codePage, const std::string& bytes) {
    const int length = static_cast<int>(bytes.size());
    int size = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    if (size == 0)
        return L"<error " + std::to_wstring(GetLastError()) + L">";
    std::wstring out(static_cast<size_t>(size), L'\0');
    if (MultiByteToWideChar(codePage, 0, bytes.data(), length, out.data(), size) != size)
        return L"<error " + std::to_wstring(GetLastError()) + L">";
    return out;
}

TEST(CodePages, BytesOfAPageBecomeUtf16AndUndefinedOnesTheReplacementCharacter) {
    EXPECT_EQ(toWide(1252, "caf\xE9 \x80"), L"caf\u00E9 \u20AC");
    EXPECT_EQ(toWide(CP_ACP, "\xE9"), L"\u00E9");
    EXPECT_EQ(toWide(932, "\x93\xFA\x96\x7B"
                          "a"),
              L"\u65E5\u672Ca")
        << "double-byte characters";
    EXPECT_EQ(toWide(20127, "a\xE9"), L"a\uFFFD") << "US-ASCII lacks the byte";
    EXPECT_EQ(toWide(CP_UTF8, "\xF0\x9F\x98\x80\xFF"), L"\xD83D\xDE00\uFFFD");
    wchar_t buffer[4];
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "ab", -1, buffer, 4), 3) << "with the terminator";
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 3, buffer, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(MultiByteToWideChar(12345, 0, "abc", 3, buffer, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

} // namespace

// Bytes of a page back to UTF-16, the OEM page (437) among them; bytes the page does not hold
// become U+FFFD.
TEST(CodePages, BytesToUtf16) {
    const auto back = [](UINT page, const std::string& bytes) {
        wchar_t out[16] = {};
        const int n = MultiByteToWideChar(page, 0, bytes.data(), static_cast<int>(bytes.size()), out, 16);
        return n > 0 ? std::wstring(out, static_cast<size_t>(n))
                     : L"<error " + std::to_wstring(GetLastError()) + L">";
    };
    EXPECT_EQ(back(1252, "caf\xE9"), L"caf\u00E9");
    EXPECT_EQ(back(CP_OEMCP, "10.0.0.1 \x82"), L"10.0.0.1 \u00E9") << "437 has e-acute at 0x82";
    EXPECT_EQ(back(932, "\x8E\x52x"), L"\u5C71x");
    EXPECT_EQ(back(65001, "\xC3\xBC"), L"\u00FC");
    EXPECT_EQ(back(20127, "a\xFF"), L"a\uFFFD");
    EXPECT_EQ(back(12345, "a"), L"<error 87>");

    wchar_t small[2];
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, nullptr, 0), 4) << "the size with the terminator";
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, small, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    char oem[8] = {};
    EXPECT_EQ(WideCharToMultiByte(CP_OEMCP, 0, L"\u00E9", 1, oem, 8, nullptr, nullptr), 1);
    EXPECT_EQ(oem[0], '\x82');
}
