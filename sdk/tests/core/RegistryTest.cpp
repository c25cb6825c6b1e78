#include "core/Exception.h"
#include "core/Registry.h"
#include "tests/support/RegistryErrorOf.h"

#include "qvplatform/Registry.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using Qvist::Registry;
using Qvist::RegistryError;
using Qvist::SmartPtr;

using QvTesting::errorOf;

namespace {

const std::wstring kKey = L"Software\\Kestrova\\Settings";

DWORD storedSize(const std::wstring& name, DWORD* type = nullptr) {
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS)
        return 0xFFFFFFFF;
    DWORD size = 0, t = 0;
    LONG rc = RegQueryValueExW(h, name.c_str(), nullptr, &t, nullptr, &size);
    RegCloseKey(h);
    if (type)
        *type = t;
    return rc == ERROR_SUCCESS ? size : 0xFFFFFFFF;
}

} // namespace

TEST(RegistryAccess, ReadingAMissingKeyCreatesNothingAndTheFirstWriteCreatesIt) {
    EXPECT_FALSE(Registry::exists(HKEY_CURRENT_USER, kKey));
    SmartPtr<Registry> reg(new Registry(HKEY_CURRENT_USER, kKey));
    EXPECT_FALSE(reg->valueExists(L"Level"));
    EXPECT_EQ(errorOf([&] { reg->getDwordValue(L"Level"); }), L"RegistryError: Type Error");
    EXPECT_EQ(errorOf([&] { reg->getStringValue(L"Level"); }), L"RegistryError: Type Error");
    EXPECT_FALSE(reg->removeValue(L"Level"));
    EXPECT_FALSE(Registry::exists(HKEY_CURRENT_USER, kKey));

    reg->setValue(L"Level", 3u);
    EXPECT_TRUE(Registry::exists(HKEY_CURRENT_USER, kKey));
    EXPECT_EQ(reg->getDwordValue(L"level"), 3u);
    EXPECT_TRUE(reg->valueExists(L"LEVEL"));
    EXPECT_TRUE(reg->removeValue(L"Level"));
    EXPECT_FALSE(reg->valueExists(L"Level"));
}

TEST(RegistryAccess, ValuesAreStoredWithTheirWindowsTypesAndSizes) {
    SmartPtr<Registry> reg(new Registry(HKEY_CURRENT_USER, kKey));
    reg->setValue(L"Empty", std::wstring());
    reg->setValue(L"Text", std::wstring(L"h\x00e9llo \xd83d\xde00"));
    reg->setValue(L"Cut", std::wstring(L"ab\0cd", 5));
    reg->setValue(L"Level", 0x12345678u);
    const uint8_t blob[] = {0, 1, 2, 0xFF};
    reg->setValue(L"Blob", blob, 4);
    reg->setValue(7u); // the default value

    struct Case {
        const wchar_t* name;
        DWORD type;
        DWORD size;
    } cases[] = {
        {L"Empty", REG_SZ, 2},    {L"Text", REG_SZ, 18},    {L"Cut", REG_SZ, 12},
        {L"Level", REG_DWORD, 4}, {L"Blob", REG_BINARY, 4}, {L"", REG_DWORD, 4},
    };
    for (const Case& t : cases) {
        DWORD type = 0;
        EXPECT_EQ(storedSize(t.name, &type), t.size) << t.name;
        EXPECT_EQ(type, t.type) << t.name;
    }
    EXPECT_EQ(reg->getStringValue(L"Empty"), L"");
    EXPECT_EQ(reg->getStringValue(L"Text"), L"h\x00e9llo \xd83d\xde00");
    EXPECT_EQ(reg->getStringValue(L"Cut"), L"ab");
    EXPECT_EQ(reg->getDwordValue(L"Level"), 0x12345678u);
    EXPECT_EQ(reg->getDwordValue(L""), 7u);

    // Reading as another type fails; an expandable string is another type.
    HKEY h = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKey.c_str(), 0, KEY_SET_VALUE, &h), ERROR_SUCCESS);
    const BYTE expand[] = {'%', 0, 'X', 0, '%', 0, 0, 0};
    RegSetValueExW(h, L"Expand", 0, REG_EXPAND_SZ, expand, sizeof expand);
    RegCloseKey(h);
    EXPECT_EQ(errorOf([&] { reg->getStringValue(L"Expand"); }), L"RegistryError: Type Error");
    EXPECT_EQ(errorOf([&] { reg->getDwordValue(L"Text"); }), L"RegistryError: Type Error");
    EXPECT_EQ(errorOf([&] { reg->getStringValue(L"Level"); }), L"RegistryError: Type Error");

    // The unnamed string form replaces the default value.
    reg->setValue(std::wstring(L"dflt"));
    EXPECT_EQ(reg->getStringValue(L""), L"dflt");
}

TEST(RegistryAccess, BinaryValuesGoInAndOutOfBackingStores) {
    Registry reg(HKEY_CURRENT_USER, kKey);
    SmartPtr<Qvist::BackingStore> in(new Qvist::BackingStore());
    std::string bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += static_cast<char>(i * 7);
    in->write(bytes.data(), bytes.size());
    reg.setValue(L"Blob", in); // read from the start, whatever the position
    reg.setValue(SmartPtr<Qvist::BackingStore>(new Qvist::BackingStore()));
    EXPECT_EQ(storedSize(L"Blob"), 5000u);
    EXPECT_EQ(storedSize(L""), 0u);

    SmartPtr<Qvist::BackingStore> out = reg.getBackingStoreValue(L"blob");
    EXPECT_EQ(out->tell(), 0u);
    ASSERT_EQ(out->size(), 5000u);
    std::string back(5000, '\0');
    EXPECT_EQ(out->read(back.data(), back.size()), 5000u);
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(reg.getBackingStoreValue(L"")->size(), 0u);
    reg.setValue(L"Text", std::wstring(L"x"));
    EXPECT_EQ(errorOf([&] { reg.getBackingStoreValue(L"Text"); }), L"RegistryError: Type Error");
}

TEST(RegistryAccess, SubKeysAndRemoval) {
    SmartPtr<Registry> reg(new Registry(HKEY_CURRENT_USER, kKey));
    SmartPtr<Registry> sub = reg->getSubKey(L"Child");
    sub->setValue(L"x", 1u);
    EXPECT_TRUE(Registry::exists(HKEY_CURRENT_USER, kKey + L"\\child"));
    EXPECT_FALSE(Registry::remove(HKEY_CURRENT_USER, kKey)); // it has a sub-key
    EXPECT_TRUE(Registry::remove(HKEY_CURRENT_USER, kKey + L"\\Child"));
    EXPECT_TRUE(Registry::remove(HKEY_CURRENT_USER, kKey));
    EXPECT_FALSE(Registry::remove(HKEY_CURRENT_USER, kKey));
    EXPECT_FALSE(Registry::exists(HKEY_CURRENT_USER, kKey));
}

TEST(RegistryAccess, AKeyThatCannotBeWrittenIsReadableAndRefusesWrites) {
    Registry(HKEY_CURRENT_USER, kKey).setValue(L"Level", 1u);
    using QvPlatform::Registry::Access;
    QvPlatform::Registry::setAccess(HKEY_CURRENT_USER, L"Software\\Kestrova", Access::ReadOnly);
    Registry reg(HKEY_CURRENT_USER, kKey);
    EXPECT_EQ(reg.getDwordValue(L"Level"), 1u);
    EXPECT_EQ(errorOf([&] { reg.setValue(L"Level", 2u); }), L"RegistryError: Can't Set Value");
    EXPECT_FALSE(reg.removeValue(L"Level"));
    // A missing key below it cannot be created.
    Registry missing(HKEY_CURRENT_USER, L"Software\\Kestrova\\New");
    EXPECT_EQ(errorOf([&] { missing.setValue(L"x", 1u); }), L"RegistryError: Can't Get Registry Key");

    QvPlatform::Registry::setAccess(HKEY_CURRENT_USER, kKey, Access::None);
    EXPECT_EQ(errorOf([&] { Registry r(HKEY_CURRENT_USER, kKey); }),
              L"RegistryError: Can't Get Registry Key");
}

TEST(RegistryAccess, AValueThatVanishesBeforeTheReadIsAnError) {
    Registry reg(HKEY_CURRENT_USER, kKey);
    reg.setValue(L"Name", std::wstring(L"abc"));
    reg.setValue(L"Level", 5u);
    QvPlatform::Registry::vanishAfterSizeQuery(L"Name");
    EXPECT_EQ(errorOf([&] { reg.getStringValue(L"Name"); }), L"RegistryError: Type Error");
    QvPlatform::Registry::vanishAfterSizeQuery(L"Level");
    EXPECT_EQ(errorOf([&] { reg.getDwordValue(L"Level"); }), L"RegistryError: Type Error");
}

TEST(RegistryAccess, RegistryErrorPassesAnExceptionHandler) {
    bool seenAsException = false, seenAsRegistryError = false;
    try {
        try {
            Registry(HKEY_CURRENT_USER, kKey).getDwordValue(L"missing");
        } catch (const Qvist::Exception&) {
            seenAsException = true;
        }
    } catch (const RegistryError& e) {
        seenAsRegistryError = true;
        RegistryError copy(e);
        EXPECT_EQ(copy.what(), L"RegistryError: Type Error");
    }
    EXPECT_FALSE(seenAsException);
    EXPECT_TRUE(seenAsRegistryError);
}

TEST(RegistryAccess, ValuesWrittenInOneProcessAreReadInAnother) {
    pid_t pid = fork();
    if (pid == 0) {
        int code = 0;
        try {
            Registry reg(HKEY_CURRENT_USER, kKey);
            reg.setValue(L"Text", std::wstring(L"caf\x00e9"));
            reg.setValue(L"Level", 0xFFFFFFFFu);
            const uint8_t blob[] = {9, 7, 0x70};
            reg.setValue(L"Blob", blob, 3);
            reg.setValue(std::wstring(L"default"));
        } catch (...) {
            code = 1;
        }
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    Registry reg(HKEY_CURRENT_USER, kKey);
    EXPECT_EQ(reg.getStringValue(L"Text"), L"caf\x00e9");
    EXPECT_EQ(reg.getDwordValue(L"Level"), 0xFFFFFFFFu);
    EXPECT_EQ(reg.getStringValue(L""), L"default");
    DWORD type = 0;
    EXPECT_EQ(storedSize(L"Blob", &type), 3u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
}
