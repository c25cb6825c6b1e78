// A lone surrogate in a name or a text keeps its value through every stand-in path that writes
// text to a file and reads it back: the spooler state, the registry hive and host file names.
#include "qvplatform.h"
#include "qvplatform/Spooler.h"
#include "qvplatform/Text.h"
#include "testing/PlatformRoot.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

namespace Sp = QvPlatform::Spooler;

// A high surrogate with no low one after it, and a low one with no high one before it.
const std::wstring kLoneHigh = std::wstring(L"A") + wchar_t(0xD83D) + L"z";
const std::wstring kLoneLow = std::wstring(1, wchar_t(0xDE00)) + L"b";

TEST(LoneSurrogate, UtfPairKeepsItAndRejectsBadBytes) {
    for (const std::wstring& text : {kLoneHigh, kLoneLow})
        EXPECT_EQ(QvPlatform::fromUtf8(QvPlatform::toUtf8(text)), text);
    EXPECT_EQ(QvPlatform::toUtf8(kLoneHigh), "A\xED\xA0\xBDz");
    // A surrogate pair is one four-byte sequence; stray, cut and overlong bytes read as U+FFFD.
    EXPECT_EQ(QvPlatform::toUtf8(std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}), "\xF0\x9F\x98\x80");
    EXPECT_EQ(QvPlatform::fromUtf8("\x80x\xC0\xAF\xE2\x82"), L"\uFFFDx\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(LoneSurrogate, StrictPairRefusesWhatIsNoText) {
    for (const std::wstring& text : {kLoneHigh, kLoneLow, std::wstring(1, wchar_t(0xD800))})
        EXPECT_THROW(QvPlatform::toUtf8Strict(text), std::range_error);
    for (const char* bytes : {"\x80", "a\xC3", "\xC0\xAF", "\xED\xA0\xBD", "\xF4\x90\x80\x80"})
        EXPECT_THROW(QvPlatform::fromUtf8Strict(bytes), std::range_error) << bytes;
    try {
        QvPlatform::fromUtf8Strict("\xFF");
    } catch (const std::range_error& e) {
        EXPECT_STREQ(e.what(), "bad conversion");
    }
    const std::wstring pair{L'a', wchar_t(0xD83D), wchar_t(0xDE00), wchar_t(0x20AC)};
    EXPECT_EQ(QvPlatform::fromUtf8Strict(QvPlatform::toUtf8Strict(pair)), pair);
}

TEST(LoneSurrogate, SpoolerStateRoundTripKeepsIt) {
    Sp::DriverSetup d;
    d.name = L"Kv Driver";
    Sp::addDriver(d);
    Sp::PrinterSetup p;
    p.name = kLoneHigh;
    p.port = L"LPT1:";
    p.driver = L"Kv Driver";
    Sp::addPrinter(p);
    Sp::setData(kLoneHigh, L"PrinterDriverData", kLoneLow,
                Sp::Value{REG_SZ, QvPlatform::toUtf16Bytes(kLoneLow)});
    ASSERT_TRUE(Sp::printer(kLoneHigh).has_value());
    EXPECT_EQ(Sp::printer(kLoneHigh)->setup.name, kLoneHigh);
    EXPECT_EQ(Sp::dataNames(kLoneHigh, L"PrinterDriverData"), std::vector<std::wstring>{kLoneLow});
}

TEST(LoneSurrogate, RegistryValueRoundTripKeepsIt) {
    HKEY key = nullptr;
    std::wstring path = L"Software\\Surrogates\\" + kLoneHigh;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    auto bytes = QvPlatform::toUtf16Bytes(kLoneHigh);
    ASSERT_EQ(
        RegSetValueExW(key, kLoneLow.c_str(), 0, REG_SZ, bytes.data(), static_cast<DWORD>(bytes.size())),
        ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    wchar_t name[16];
    DWORD nameLength = 16, type = 0, size = 0;
    uint8_t data[64];
    size = sizeof data;
    ASSERT_EQ(RegEnumValueW(key, 0, name, &nameLength, nullptr, &type, data, &size), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(std::wstring(name, nameLength), kLoneLow);
    EXPECT_EQ(QvPlatform::fromUtf16Bytes(data, size), kLoneHigh);
}

TEST(LoneSurrogate, HostFileNamesKeepIt) {
    std::wstring path = L"C:\\" + kLoneHigh + L".txt";
    HANDLE f =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    CloseHandle(f);
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW(L"C:\\A*.txt", &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    FindClose(find);
    EXPECT_EQ(QvPlatform::fromUnits(found.cFileName, MAX_PATH), kLoneHigh + L".txt");
}

} // namespace
