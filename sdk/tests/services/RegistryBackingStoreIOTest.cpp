/*
 * Checks how RegistryBackingStoreIO keeps a store in one registry value and what it does when the
 * key or value fails it. Tests write and read through the class, and use stored and keyExists to
 * look at the registry directly. Large contents are packed behind an 8 byte header and small ones
 * are kept as they are. Reading gives an empty store when the value is missing or the key is
 * closed to it, but throws when packed data is damaged; a refused write throws as well.
 */
#include "core/Exceptions.h"
#include "qvplatform/Registry.h"
#include "sdk/tests/support/StoreText.h"
#include "services/RegistryBackingStoreIO.h"

#include <gtest/gtest.h>
#include <windows.h>

using Qvist::IOException;
using Qvist::SmartPtr;
using Qvist::Services::RegistryBackingStoreIO;
using QvTesting::storeWithText;
using QvTesting::textOfStore;

namespace {

const std::wstring kKey = L"Software\\Kestrova\\Settings";

// Returns the bytes exactly as they lie in the registry, header included, where read would give
// the unpacked text. A key that cannot be opened gives an empty vector and leaves type untouched.
std::vector<uint8_t> stored(const std::wstring& name, DWORD* type = nullptr) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    DWORD size = 0;
    // Without a buffer the query yields just the size, which the vector needs before the second
    // query fills it.
    RegQueryValueExW(key, name.c_str(), nullptr, type, nullptr, &size);
    std::vector<uint8_t> v(size);
    RegQueryValueExW(key, name.c_str(), nullptr, type, v.data(), &size);
    RegCloseKey(key);
    return v;
}

bool keyExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

TEST(RegistryBackingStoreIO, BigValuesAreStoredCompressedAndSmallOnesRaw) {
    SmartPtr<RegistryBackingStoreIO> big(new RegistryBackingStoreIO(HKEY_CURRENT_USER, kKey, L"Big"));
    SmartPtr<RegistryBackingStoreIO> small(new RegistryBackingStoreIO(HKEY_CURRENT_USER, kKey, L"Small"));
    const std::string bigText(5000, 'b'), smallText(100, 's');
    big->write(storeWithText(bigText));
    small->write(storeWithText(smallText));

    DWORD type = 0;
    std::vector<uint8_t> v = stored(L"Big", &type);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    ASSERT_GE(v.size(), 8u);
    // 5000 equal characters shrink to almost nothing, so a size under 200 cannot be the raw text.
    EXPECT_LT(v.size(), 200u);
    // The last four header bytes are a little-endian number: 0x94 + 0x13 * 256 = 148 + 4864 =
    // 5012, which is 12 more than the 5000 bytes of text.
    EXPECT_EQ((std::vector<uint8_t>(v.begin(), v.begin() + 8)),
              (std::vector<uint8_t>{0x09, 0x07, 0x70, 0, 0x94, 0x13, 0, 0})); // capacity 5012
    v = stored(L"Small");
    EXPECT_EQ(std::string(v.begin(), v.end()), smallText);

    EXPECT_EQ(textOfStore(*big->read()), bigText);
    EXPECT_EQ(textOfStore(*small->read()), smallText);
    EXPECT_EQ(big->read()->tell(), 0u);
}

TEST(RegistryBackingStoreIO, AMissingValueReadsEmptyAndLeavesTheKeyCreated) {
    SmartPtr<RegistryBackingStoreIO> io(new RegistryBackingStoreIO(HKEY_CURRENT_USER, kKey, L"None"));
    // The constructor does not touch the registry; it is the read that creates the key.
    EXPECT_FALSE(keyExists());
    EXPECT_EQ(io->read()->size(), 0u);
    EXPECT_TRUE(keyExists());
}

TEST(RegistryBackingStoreIO, AValueThatVanishesBetweenItsSizeAndItsDataReadsEmpty) {
    SmartPtr<RegistryBackingStoreIO> io(new RegistryBackingStoreIO(HKEY_CURRENT_USER, kKey, L"Gone"));
    io->write(storeWithText("short lived"));
    // The size query still succeeds and the data query then finds nothing, so read must not return
    // a store of the size it was first told.
    QvPlatform::Registry::vanishAfterSizeQuery(L"Gone");
    EXPECT_EQ(io->read()->size(), 0u);
}

TEST(RegistryBackingStoreIO, KeysThatCannotBeWrittenAreReportedAndKeepTheirValue) {
    SmartPtr<RegistryBackingStoreIO> io(new RegistryBackingStoreIO(HKEY_CURRENT_USER, kKey, L"Kept"));
    io->write(storeWithText("old"));
    QvPlatform::Registry::setAccess(HKEY_CURRENT_USER, kKey, QvPlatform::Registry::Access::ReadOnly);
    try {
        io->write(storeWithText("new"));
        // Reached only when write returns without throwing.
        FAIL() << "no error";
    } catch (const IOException& e) {
        EXPECT_EQ(e.msg(), "Can't write Registry Key");
    }
    EXPECT_EQ(textOfStore(*io->read()), "old");

    QvPlatform::Registry::setAccess(HKEY_CURRENT_USER, kKey, QvPlatform::Registry::Access::None);
    // With no access at all, read reports nothing and gives an empty store, where write would be
    // expected to throw.
    EXPECT_EQ(io->read()->size(), 0u);
}

TEST(RegistryBackingStoreIO, ADamagedCompressedValueThrows) {
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyExW(HKEY_CURRENT_USER, kKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    // The first four bytes match the header of a packed value and the next four announce 32 bytes,
    // so read tries to unpack the rest, and 1, 2, 3, 4 does not unpack.
    const BYTE bad[] = {0x09, 0x07, 0x70, 0, 0x20, 0, 0, 0, 1, 2, 3, 4};
    ASSERT_EQ(RegSetValueExW(key, L"Bad", 0, REG_BINARY, bad, sizeof bad), ERROR_SUCCESS);
    RegCloseKey(key);
    SmartPtr<RegistryBackingStoreIO> io(new RegistryBackingStoreIO(HKEY_CURRENT_USER, kKey, L"Bad"));
    EXPECT_THROW(io->read(), IOException);
}

} // namespace
