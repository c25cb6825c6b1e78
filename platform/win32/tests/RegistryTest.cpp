/*
 * Exercises the registry calls, from keys, values and access rights up to the hive files that hold
 * them on disk. The tests work through a few helpers: an owner for key handles, wrappers that
 * create, write and read, and a runner that carries out a body in a child process and hands back
 * its exit status. The later tests write or edit a hive file directly and then look at what the
 * calls, and often a second process, make of it. Several tests use the same key path and expect
 * nothing there from an earlier test, so they need a registry that starts empty.
 */
#include "qvplatform.h"
#include "qvplatform/Files.h"
#include "qvplatform/Registry.h"
#include "qvplatform/StateFile.h"
#include "qvplatform/Text.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"
#include "testing/SealedRewrite.h"
#include "testing/SmallStack.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

using QvPlatform::toUtf16Bytes;

// Closes its handle at the end of the scope. The calls write straight into h without closing what
// it held, so one Reg takes one successful open or create. Code that closes h itself must set it
// to null, or the destructor would close it again.
struct Reg {
    HKEY h = nullptr;
    ~Reg() {
        if (h)
            RegCloseKey(h);
    }
};

// `how` receives whether the key was created or was already there; callers that do not need it
// leave it null.
LONG create(HKEY root, const wchar_t* path, Reg& out, REGSAM sam = KEY_ALL_ACCESS, DWORD* how = nullptr) {
    return RegCreateKeyExW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, sam, nullptr, &out.h, how);
}

// The size goes in bytes. An empty vector writes a value that exists and has no data.
LONG set(HKEY key, const wchar_t* name, DWORD type, const Bytes& data) {
    return RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
}

// Reads a value with the two-call protocol; returns the result of the read.
LONG get(HKEY key, const wchar_t* name, DWORD& type, Bytes& data) {
    // The first call has no buffer and only asks for the type and the size.
    DWORD size = 0;
    LONG rc = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
    if (rc != ERROR_SUCCESS)
        return rc;
    // The filler makes bytes that the read reports but does not write show up as a mismatch in the
    // comparison.
    data.assign(size, 0xEE);
    rc = RegQueryValueExW(key, name, nullptr, &type, data.data(), &size);
    // The second call sets the size again, and that is the length the data really has.
    data.resize(size);
    return rc;
}

// Runs `body` in a child process and returns its exit status.
template <class F> int inChild(F body) {
    pid_t pid = fork();
    if (pid == 0) {
        // Stays 1 when the body throws, so a body uses other numbers, such as 2 and 3, to tell its
        // own failures apart.
        int code = 1;
        try {
            code = body();
        } catch (...) {
        }
        // _exit leaves at once, so the child does not go on to run the rest of the parent's tests
        // or flush the parent's buffered output a second time.
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which no exit status can be. Failed EXPECTs inside a
    // child do not reach the parent, so the bodies report through this number.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const wchar_t* kKey = L"Software\\Kestrova\\Test";

} // namespace

TEST(Registry, KeysAreCreatedOpenedAndDeletedWithWindowsResults) {
    Reg a, b, c;
    DWORD how = 0;
    ASSERT_EQ(create(HKEY_CURRENT_USER, kKey, a, KEY_ALL_ACCESS, &how), ERROR_SUCCESS);
    EXPECT_EQ(how, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    // Another case and a trailing backslash still name the key made above, so the result is an
    // open and not a second key.
    ASSERT_EQ(create(HKEY_CURRENT_USER, L"SOFTWARE\\kestrova\\TEST\\", b, KEY_READ, &how), ERROR_SUCCESS);
    EXPECT_EQ(how, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));

    // A single trailing backslash is accepted, but a leading or doubled one makes the path bad. An
    // empty path opens the root itself.
    struct Case {
        const wchar_t* path;
        LONG open;
    } cases[] = {
        {L"software\\KESTROVA", ERROR_SUCCESS},
        {L"Software\\Kestrova\\Missing", ERROR_FILE_NOT_FOUND},
        {L"\\Software", ERROR_BAD_PATHNAME},
        {L"Software\\\\Kestrova", ERROR_BAD_PATHNAME},
        {L"", ERROR_SUCCESS},
        {L"Software\\Kestrova\\Test\\", ERROR_SUCCESS},
    };
    for (const Case& t : cases) {
        Reg r;
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, t.path, 0, KEY_READ, &r.h), t.open) << t.path;
    }
    // The machine root is a separate tree.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &c.h), ERROR_FILE_NOT_FOUND);
    // An invented handle that is neither a root nor an open key is refused before the path
    // matters.
    EXPECT_EQ(RegOpenKeyExW(reinterpret_cast<HKEY>(0x1234), L"x", 0, KEY_READ, &c.h), ERROR_INVALID_HANDLE);

    // A key with sub-keys cannot be deleted; a leaf can, and handles on it then fail.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Kestrova"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"software\\kestrova\\test"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, kKey), ERROR_FILE_NOT_FOUND);
    // Handle a was opened before the delete. It stays a handle, so the write fails with
    // ERROR_KEY_DELETED and not as an invalid handle, and closing it still succeeds.
    EXPECT_EQ(set(a.h, L"v", REG_DWORD, {1, 0, 0, 0}), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(a.h), ERROR_SUCCESS);
    a.h = nullptr;
    // Works now because the only sub-key has gone and the key has become a leaf.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Kestrova"), ERROR_SUCCESS);
}

TEST(Registry, ValuesKeepTheirTypeAndBytesAndFollowTheSizeProtocol) {
    Reg k;
    ASSERT_EQ(create(HKEY_CURRENT_USER, kKey, k), ERROR_SUCCESS);
    // The list value passes its length because a plain literal would end at the first null.
    // toUtf16Bytes adds one more terminator, which closes the list: a, 0, b, 0, 0 makes 10 bytes.
    struct Case {
        const wchar_t* name;
        DWORD type;
        Bytes data;
    } cases[] = {
        {L"Text", REG_SZ, toUtf16Bytes(L"abc")},
        {L"Empty", REG_SZ, toUtf16Bytes(L"")},
        {L"Path", REG_EXPAND_SZ, toUtf16Bytes(L"%TEMP%\\x")},
        {L"List", REG_MULTI_SZ, toUtf16Bytes(std::wstring(L"a\0b\0", 4))},
        {L"Level", REG_DWORD, {3, 0, 0, 0}},
        {L"Blob", REG_BINARY, {0, 1, 0xFF, 0x0A, 0x20}},
        {L"Nothing", REG_BINARY, {}},
        {L"with space % and \x00e9\x20ac", REG_SZ, toUtf16Bytes(L"\xd83d\xde00")},
    };
    // Everything is written before anything is read, so a value that overwrote another one would
    // be noticed.
    for (const Case& t : cases)
        ASSERT_EQ(set(k.h, t.name, t.type, t.data), ERROR_SUCCESS) << t.name;
    EXPECT_EQ(toUtf16Bytes(L"").size(), 2u);
    // Three characters and the terminator make four units of two bytes each.
    EXPECT_EQ(toUtf16Bytes(L"abc").size(), 8u);

    for (const Case& t : cases) {
        DWORD type = 0;
        Bytes data;
        EXPECT_EQ(get(k.h, t.name, type, data), ERROR_SUCCESS) << t.name;
        EXPECT_EQ(type, t.type) << t.name;
        EXPECT_EQ(data, t.data) << t.name;
    }

    // A short buffer: ERROR_MORE_DATA with the size needed; the type is still reported.
    Bytes small(7, 0);
    // One byte less than the 8 that the value Text needs.
    DWORD size = 7, type = 0;
    EXPECT_EQ(RegQueryValueExW(k.h, L"TEXT", nullptr, &type, small.data(), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // A buffer without a size is refused; a type-only query works.
    EXPECT_EQ(RegQueryValueExW(k.h, L"Text", nullptr, &type, small.data(), nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueExW(k.h, L"Level", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(RegQueryValueExW(k.h, L"Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);

    // Rewriting a value under another case of its name replaces it, type included.
    ASSERT_EQ(set(k.h, L"LEVEL", REG_SZ, toUtf16Bytes(L"x")), ERROR_SUCCESS);
    Bytes data;
    EXPECT_EQ(get(k.h, L"level", type, data), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));

    // Names are matched without regard to case for deleting too, so blob removes Blob.
    EXPECT_EQ(RegDeleteValueW(k.h, L"blob"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(k.h, L"blob"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(get(k.h, L"Blob", type, data), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, TheDefaultValueIsTheEmptyName) {
    Reg k;
    ASSERT_EQ(create(HKEY_CURRENT_USER, kKey, k), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    // A null name and an empty name mean the same value. It is written through null here, then
    // read and deleted through the empty name.
    EXPECT_EQ(RegQueryValueExW(k.h, nullptr, nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(set(k.h, nullptr, REG_DWORD, {7, 0, 0, 0}), ERROR_SUCCESS);
    Bytes data;
    EXPECT_EQ(get(k.h, L"", type, data), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(data, (Bytes{7, 0, 0, 0}));
    EXPECT_EQ(RegDeleteValueW(k.h, L""), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExW(k.h, nullptr, nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, HandleRightsAndTheWriteDenyingSwitch) {
    {
        // The inner scope closes the handle with full rights, so what follows depends on the
        // rights of the new handles alone.
        Reg k;
        ASSERT_EQ(create(HKEY_CURRENT_USER, kKey, k), ERROR_SUCCESS);
        ASSERT_EQ(set(k.h, L"Level", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    }
    Reg readOnly;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &readOnly.h), ERROR_SUCCESS);
    // The rights asked for at the open stay with the handle: the key itself may be written at this
    // point, but not through this one.
    EXPECT_EQ(set(readOnly.h, L"Level", REG_DWORD, {0, 0, 0, 0}), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueW(readOnly.h, L"Level"), ERROR_ACCESS_DENIED);
    Reg writeOnly;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_WRITE, &writeOnly.h), ERROR_SUCCESS);
    DWORD type, size;
    EXPECT_EQ(RegQueryValueExW(writeOnly.h, L"Level", nullptr, &type, nullptr, &size), ERROR_ACCESS_DENIED);

    // The rule names the parent key and holds for the keys below it as well, so it also covers
    // kKey.
    QvPlatform::Registry::setAccess(HKEY_CURRENT_USER, L"software\\kestrova",
                                    QvPlatform::Registry::Access::ReadOnly);
    // The row for New shows the two calls differ: opening a key that is not there reports just
    // that, while creating it would be a write and is denied. Software lies above the rule and
    // keeps full access. Creating with KEY_READ succeeds on a key that exists, since nothing has
    // to be written.
    struct Case {
        const wchar_t* path;
        REGSAM sam;
        LONG open;
        LONG create;
    } cases[] = {
        {kKey, KEY_READ, ERROR_SUCCESS, ERROR_SUCCESS},
        {kKey, KEY_ALL_ACCESS, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
        {kKey, KEY_WRITE, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
        {kKey, GENERIC_WRITE, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
        {L"Software\\Kestrova\\New", KEY_READ, ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED},
        {L"Software", KEY_ALL_ACCESS, ERROR_SUCCESS, ERROR_SUCCESS},
    };
    for (const Case& t : cases) {
        Reg o, c;
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, t.path, 0, t.sam, &o.h), t.open) << t.path;
        EXPECT_EQ(create(HKEY_CURRENT_USER, t.path, c, t.sam), t.create) << t.path;
    }
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, kKey), ERROR_ACCESS_DENIED);
    Reg stillReadable;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &stillReadable.h), ERROR_SUCCESS);
    Bytes data;
    EXPECT_EQ(get(stillReadable.h, L"Level", type, data), ERROR_SUCCESS);

    // A more specific rule wins; None refuses even reading.
    QvPlatform::Registry::setAccess(HKEY_CURRENT_USER, kKey, QvPlatform::Registry::Access::None);
    Reg none;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &none.h), ERROR_ACCESS_DENIED);
    // Drops both rules but leaves the stored keys, so the open with full access below finds kKey
    // again.
    QvPlatform::Registry::reset();
    Reg full;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_ALL_ACCESS, &full.h), ERROR_SUCCESS);
}

TEST(Registry, AValueCanVanishBetweenTheSizeQueryAndTheRead) {
    Reg k;
    ASSERT_EQ(create(HKEY_CURRENT_USER, kKey, k), ERROR_SUCCESS);
    ASSERT_EQ(set(k.h, L"Name", REG_SZ, toUtf16Bytes(L"abc")), ERROR_SUCCESS);
    // The name is matched without regard to case. The value is still there for the query that asks
    // for its size and gone for the read that follows, which is the gap between the two calls in
    // get().
    QvPlatform::Registry::vanishAfterSizeQuery(L"NAME");
    DWORD type = 0, size = 0;
    EXPECT_EQ(RegQueryValueExW(k.h, L"Name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 8u);
    // The buffer has the size that was just reported, so the failure below cannot come from a
    // short buffer.
    Bytes data(size);
    EXPECT_EQ(RegQueryValueExW(k.h, L"Name", nullptr, &type, data.data(), &size), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, EnumerationListsSubKeysByNameAndValuesInWritingOrder) {
    Reg k;
    ASSERT_EQ(create(HKEY_CURRENT_USER, kKey, k), ERROR_SUCCESS);
    // Four creates leave three sub-keys. ALPHA opens the Alpha made before it, and the first
    // spelling is kept. The path gamma\deep makes gamma on the way, and deep is not listed because
    // only direct children are.
    for (const wchar_t* sub : {L"beta", L"Alpha", L"gamma\\deep", L"ALPHA"}) {
        Reg s;
        ASSERT_EQ(create(k.h, sub, s), ERROR_SUCCESS);
    }
    set(k.h, L"z", REG_DWORD, {1, 0, 0, 0});
    set(k.h, L"a", REG_BINARY, {2});
    std::vector<std::wstring> keys, values;
    wchar_t name[64];
    for (DWORD i = 0;; ++i) {
        // The length goes in as the room in the buffer and comes out as the length of the name, so
        // it has to be set again for each call.
        DWORD len = 64;
        LONG rc = RegEnumKeyExW(k.h, i, name, &len, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(rc, ERROR_SUCCESS);
        keys.emplace_back(name, len);
    }
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"Alpha", L"beta", L"gamma"}));
    for (DWORD i = 0;; ++i) {
        DWORD len = 64, type = 0, size = 0;
        LONG rc = RegEnumValueW(k.h, i, name, &len, nullptr, &type, nullptr, &size);
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(rc, ERROR_SUCCESS);
        values.emplace_back(name, len);
    }
    // The order is that of the two writes, not of the names: z was written first.
    EXPECT_EQ(values, (std::vector<std::wstring>{L"z", L"a"}));
    DWORD len = 5; // "Alpha" needs room for its terminator
    EXPECT_EQ(RegEnumKeyExW(k.h, 0, name, &len, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
}

TEST(Registry, KeyInformationCountsAndMeasuresNamesInCharactersAndDataInBytes) {
    Reg k;
    ASSERT_EQ(create(HKEY_LOCAL_MACHINE, kKey, k), ERROR_SUCCESS);
    // Starting at 9 shows that the call really writes the zeros expected for the empty key.
    DWORD subKeys = 9, longestKey = 9, values = 9, longestName = 9, longestData = 9;
    const auto info = [&](HKEY key) {
        return RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, &longestKey, nullptr, &values,
                                &longestName, &longestData, nullptr, nullptr);
    };
    ASSERT_EQ(info(k.h), ERROR_SUCCESS);
    EXPECT_EQ(std::vector<DWORD>({subKeys, longestKey, values, longestName, longestData}),
              std::vector<DWORD>({0, 0, 0, 0, 0}));

    Reg sub;
    ASSERT_EQ(create(k.h, L"Subkey", sub), ERROR_SUCCESS);
    set(k.h, L"SNMPVersion", REG_DWORD, {3, 0, 0, 0});
    set(k.h, L"IDFilePath", REG_SZ, toUtf16Bytes(L"C:\\id\\user.id"));
    set(k.h, L"", REG_BINARY, Bytes(40, 1)); // the default value has a name of no characters
    ASSERT_EQ(info(k.h), ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 1u);
    // The length of Subkey without a terminator.
    EXPECT_EQ(longestKey, 6u);
    EXPECT_EQ(values, 3u);
    EXPECT_EQ(longestName, 11u) << "\"SNMPVersion\" without its terminator";
    // The 40 bytes of the default value are the longest data, ahead of the 28 bytes of the path:
    // 13 characters and a terminator, two bytes each. The value with the longest name holds only
    // 4, so name and data are measured apart.
    EXPECT_EQ(longestData, 40u);

    // Outputs a caller leaves null are skipped; a handle without query rights is refused.
    EXPECT_EQ(RegQueryInfoKeyW(k.h, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    // KEY_SET_VALUE alone does not include the right to query.
    Reg setOnly;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, KEY_SET_VALUE, &setOnly.h), ERROR_SUCCESS);
    EXPECT_EQ(info(setOnly.h), ERROR_ACCESS_DENIED);
}

TEST(Registry, ValuesWrittenByOneProcessAreReadByAnother) {
    // The child does the writing, so the parent has nothing of this key in its memory and can get
    // the values only through the hive file.
    int rc = inChild([] {
        Reg k;
        if (create(HKEY_LOCAL_MACHINE, L"Software\\Shared", k) != ERROR_SUCCESS)
            return 2;
        set(k.h, L"Text", REG_SZ, toUtf16Bytes(L"h\x00e9llo"));
        set(k.h, L"", REG_DWORD, {0x78, 0x56, 0x34, 0x12});
        set(k.h, L"Multi", REG_MULTI_SZ, toUtf16Bytes(std::wstring(L"a\0bc\0", 5)));
        set(k.h, L"Odd name %20", REG_BINARY, {0, 0xFF});
        set(k.h, L"Expand", REG_EXPAND_SZ, toUtf16Bytes(L"%X%"));
        return 0;
    });
    ASSERT_EQ(rc, 0);
    EXPECT_TRUE(std::filesystem::exists(QvPlatform::Registry::hiveFile(HKEY_LOCAL_MACHINE)));
    Reg k;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"software\\shared", 0, KEY_READ, &k.h), ERROR_SUCCESS);
    // The names are asked for in another case than they were written in. The name with %20 has to
    // come back as these very characters, so whatever form the file gives to names must not turn
    // it into a space.
    struct Case {
        const wchar_t* name;
        DWORD type;
        Bytes data;
    } cases[] = {
        {L"text", REG_SZ, toUtf16Bytes(L"h\x00e9llo")},
        {L"", REG_DWORD, {0x78, 0x56, 0x34, 0x12}},
        {L"MULTI", REG_MULTI_SZ, toUtf16Bytes(std::wstring(L"a\0bc\0", 5))},
        {L"odd NAME %20", REG_BINARY, {0, 0xFF}},
        {L"Expand", REG_EXPAND_SZ, toUtf16Bytes(L"%X%")},
    };
    for (const Case& t : cases) {
        DWORD type = 0;
        Bytes data;
        EXPECT_EQ(get(k.h, t.name, type, data), ERROR_SUCCESS) << t.name;
        EXPECT_EQ(type, t.type) << t.name;
        EXPECT_EQ(data, t.data) << t.name;
    }
}

// A value changed by another process, or in the hive file rewritten in place with its size and
// modification time kept, is what the next read of a key read before gives.
TEST(Registry, AChangeByAnotherProcessOrInPlaceIsSeenAtTheNextRead) {
    Reg k;
    ASSERT_EQ(create(HKEY_LOCAL_MACHINE, L"Software\\Fresh", k), ERROR_SUCCESS);
    ASSERT_EQ(set(k.h, L"Level", REG_BINARY, {0x11, 0x22}), ERROR_SUCCESS);
    // Reads through the handle opened at the start, so no new open can be what brings in the fresh
    // data.
    auto level = [&] {
        DWORD type = 0;
        Bytes data;
        EXPECT_EQ(get(k.h, L"Level", type, data), ERROR_SUCCESS);
        return data;
    };
    // This read comes before the changes so that anything kept in memory from it would be out of
    // date afterwards.
    ASSERT_EQ(level(), (Bytes{0x11, 0x22}));

    ASSERT_EQ(inChild([] {
                  Reg c;
                  if (create(HKEY_LOCAL_MACHINE, L"Software\\Fresh", c) != ERROR_SUCCESS)
                      return 2;
                  return set(c.h, L"Level", REG_BINARY, {0x33, 0x44}) == ERROR_SUCCESS ? 0 : 3;
              }),
              0);
    EXPECT_EQ(level(), (Bytes{0x33, 0x44}));

    const std::string hive = QvPlatform::Registry::hiveFile(HKEY_LOCAL_MACHINE);
    // The hive text holds binary data as hex digits, so 3344 stands for the bytes 0x33 0x44. The
    // new text is just as long, which keeps the file size the same.
    ASSERT_TRUE(QvTesting::rewriteSealedInPlace(hive, "3344", "5566"));
    EXPECT_EQ(level(), (Bytes{0x55, 0x66}));
}

TEST(Registry, TwoProcessesWritingAtOnceLoseNoValue) {
    constexpr int kEach = 60;
    // The tag starts each name, so the two writers never touch the same value: a0 to a59 and b0 to
    // b59, 120 in all. A value that is gone at the end was therefore lost when one process wrote
    // back a state older than the other's write.
    auto writer = [](wchar_t tag) {
        return [tag] {
            Reg k;
            if (create(HKEY_CURRENT_USER, L"Software\\Race", k) != ERROR_SUCCESS)
                return 2;
            for (int i = 0; i < kEach; ++i) {
                std::wstring name = std::wstring(1, tag) + std::to_wstring(i);
                if (set(k.h, name.c_str(), REG_DWORD, {static_cast<uint8_t>(i), 0, 0, 0}) != ERROR_SUCCESS)
                    return 3;
            }
            return 0;
        };
    };
    // Both children are forked before either is waited for. inChild waits for its child before it
    // returns, so it would run the writers one after the other.
    pid_t pids[2];
    for (int p = 0; p < 2; ++p) {
        pids[p] = fork();
        if (pids[p] == 0)
            _exit(writer(p ? L'b' : L'a')());
    }
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    Reg k;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Race", 0, KEY_READ, &k.h), ERROR_SUCCESS);
    for (wchar_t tag : {L'a', L'b'})
        for (int i = 0; i < kEach; ++i) {
            std::wstring name = std::wstring(1, tag) + std::to_wstring(i);
            DWORD type = 0;
            Bytes data;
            ASSERT_EQ(get(k.h, name.c_str(), type, data), ERROR_SUCCESS) << i;
            // The index stays below 60 and so fits in the first byte.
            EXPECT_EQ(data[0], static_cast<uint8_t>(i));
        }
}

TEST(Registry, AnUnreadableHiveFileIsReportedAsCorrupt) {
    std::string file = QvPlatform::Registry::hiveFile(HKEY_CURRENT_USER);
    // Nothing has been written through the registry yet, so the directory of the hive may not
    // exist.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    FILE* f = fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("not a hive\n", f);
    fclose(f);
    Reg k;
    // The handle owner is used for two calls because both are expected to fail and leave it empty.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &k.h), ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(create(HKEY_CURRENT_USER, L"Software", k), ERROR_REGISTRY_CORRUPT);
}

namespace {

// The lines of a text, each with its "\n".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        // Steps past the line end so that it stays with its line. Text after the last line end
        // becomes a line of its own: "a\nb" gives "a\n" and "b", and an empty text gives no lines.
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(at, end - at));
        at = end;
    }
    return lines;
}

// The body of a sealed hive text, edited by `edit` and sealed again: damage the end line cannot
// show, so the reader's own checks must find it.
std::string resealed(const std::string& text, const std::function<std::string(std::string)>& edit) {
    // unseal checks the end line and gives the text before it, which is what `edit` gets to
    // change.
    std::string body;
    EXPECT_TRUE(QvPlatform::StateFile::unseal(text, body));
    return QvPlatform::StateFile::seal(edit(body));
}

// Changes the first occurrence only. A text that is not found is reported, so a damage case cannot
// pass by leaving the file as it was.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Two keys with a value each under HKCU: the good state the damage cases start from.
void writeTwoKeys() {
    for (const wchar_t* path : {L"Software\\Kv\\One", L"Software\\Kv\\Two"}) {
        Reg k;
        ASSERT_EQ(create(HKEY_CURRENT_USER, path, k), ERROR_SUCCESS);
        ASSERT_EQ(set(k.h, L"Level", REG_DWORD, {path[12] == L'O' ? uint8_t(1) : uint8_t(2), 0, 0, 0}),
                  ERROR_SUCCESS);
    }
}

// Whether both keys of writeTwoKeys read back with their values.
bool twoKeysAreThere() {
    // Gives a plain result instead of test failures because it is also run inside child processes,
    // where only the exit status counts.
    for (const wchar_t* path : {L"Software\\Kv\\One", L"Software\\Kv\\Two"}) {
        Reg k;
        DWORD type = 0;
        Bytes data;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &k.h) != ERROR_SUCCESS ||
            get(k.h, L"Level", type, data) != ERROR_SUCCESS ||
            data != Bytes{path[12] == L'O' ? uint8_t(1) : uint8_t(2), 0, 0, 0})
            return false;
    }
    return true;
}

// The .tmp files in the hive's directory; the write tests expect none to be left after a write
// that failed.
std::vector<std::string> leftoverTemporaries(const std::string& hive) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(hive).parent_path())) {
        if (e.path().extension() == ".tmp")
            out.push_back(e.path().string());
    }
    return out;
}

} // namespace

TEST(Registry, ADamagedHiveIsRefusedKeptAndRecoveredWithNothingGoodLost) {
    // How each case damages the hive file that writeTwoKeys left.
    struct Case {
        const char* what;
        // Takes the whole sealed text of the good file and gives the whole text to put in its
        // place.
        std::function<std::string(const std::string&)> damage;
    } cases[] = {
        {"one flipped bit makes two key names one",
         [](const std::string& t) { return replaced(t, "k Software\\Kv\\Two", "k Software\\Kv\\One"); }},
        {"a key listed twice behind a matching end line",
         [](const std::string& t) {
             // The same edit as in the case above, but sealed again, so that only the check for a
             // key listed twice can find it.
             return resealed(
                 t, [](std::string b) { return replaced(b, "k Software\\Kv\\Two", "k Software\\Kv\\One"); });
         }},
        {"a value listed twice behind a matching end line",
         [](const std::string& t) {
             // writeTwoKeys has already given a key this Level with the value 2, so the added line
             // is well formed and wrong only as a repeat.
             return resealed(t, [](std::string b) { return b + "v 4 02000000 Level\n"; });
         }},
        {"cut at a line end",
         [](const std::string& t) {
             auto lines = linesOf(t);
             std::string cut;
             // Drops the last two lines, the end line and the one before it, so the rest still
             // consists of whole lines. Writing i + 2 on the left avoids a subtraction that would
             // wrap around for a text of fewer than two lines.
             for (size_t i = 0; i + 2 < lines.size(); ++i)
                 cut += lines[i];
             return cut;
         }},
        {"cut inside a line", [](const std::string& t) { return t.substr(0, t.size() - 3); }},
        {"zero bytes", [](const std::string&) { return std::string(); }},
        {"garbage", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0", 10); }},
        {"an old-form hive with a key listed twice",
         [](const std::string& t) {
             // The older form has no end line, so the body goes back without being sealed, and the
             // key listed twice is the only sign of damage.
             std::string body;
             QvPlatform::StateFile::unseal(t, body);
             return replaced(replaced(body, "qvreg 2", "qvreg 1"), "k Software\\Kv\\Two",
                             "k Software\\Kv\\One");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh root for each case, made before anything is written, so that the numbered copies
        // of one case are not there for the next.
        QvTesting::PlatformRoot root;
        writeTwoKeys();
        const std::string hive = QvPlatform::Registry::hiveFile(HKEY_CURRENT_USER);
        const std::string damaged = c.damage(QvTesting::readFile(hive));
        QvTesting::writeFile(hive, damaged);

        Reg k;
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Kv\\One", 0, KEY_READ, &k.h),
                  ERROR_REGISTRY_CORRUPT);
        EXPECT_EQ(create(HKEY_CURRENT_USER, L"Software\\Kv\\Three", k), ERROR_REGISTRY_CORRUPT);
        // A new process has to come to the same refusal from the file alone.
        EXPECT_EQ(inChild([] {
                      Reg other;
                      return create(HKEY_CURRENT_USER, L"Software\\Kv\\Three", other) ==
                                     ERROR_REGISTRY_CORRUPT
                                 ? 0
                                 : 1;
                  }),
                  0);
        // Three calls have met the damage by now, one of them in another process, and none may
        // have changed the file.
        EXPECT_EQ(QvTesting::readFile(hive), damaged) << "a damaged hive is never overwritten";
        EXPECT_EQ(QvTesting::readFile(hive + ".damaged-1"), damaged);
        EXPECT_FALSE(std::filesystem::exists(hive + ".damaged-2")) << "one damaged version is kept once";
        // The other hive is untouched by the damage.
        Reg machine;
        EXPECT_EQ(create(HKEY_LOCAL_MACHINE, L"Software\\Kv", machine), ERROR_SUCCESS);

        // Brings back the last good state. The two keys must then be seen by this process and by a
        // new one, and the copy of the damaged text has to stay for whoever wants to look at it.
        EXPECT_EQ(QvPlatform::Registry::recover(HKEY_CURRENT_USER), ERROR_SUCCESS);
        EXPECT_TRUE(twoKeysAreThere());
        EXPECT_EQ(inChild([] { return twoKeysAreThere() ? 0 : 1; }), 0);
        EXPECT_EQ(QvTesting::readFile(hive + ".damaged-1"), damaged);
        Reg three;
        // Creating the key that was refused above shows that the hive takes writes again.
        EXPECT_EQ(create(HKEY_CURRENT_USER, L"Software\\Kv\\Three", three), ERROR_SUCCESS);
    }
}

namespace {

// A key path of `depth` names of `length` units each, joined by "\".
std::wstring keyPath(size_t depth, size_t length = 1) {
    std::wstring path;
    // The separator goes before each name but the first. A depth of 3 gives k\k\k, and a depth of
    // 0 gives an empty path, which names the root.
    for (size_t i = 0; i < depth; ++i)
        path += (i ? L"\\" : L"") + std::wstring(length, L'k');
    return path;
}

std::string narrowPath(const std::wstring& path) {
    return std::string(path.begin(), path.end()); // the paths above are ASCII
}

} // namespace

TEST(Registry, AHivePastTheKeyLimitsIsDamagedAndReadWithoutRecursingPerLevel) {
    // Each hive is sealed, so only the limits can refuse it; the deep ones overflowed a 1 MiB
    // stack when the tree was taken apart one call per level.
    struct Case {
        const char* what;
        std::wstring path;
        // The limits are 512 levels and 255 units for a name. The cases of 513 and 256 are the
        // first beyond them; the last two sit exactly on them and must be accepted.
        bool damaged;
    } cases[] = {
        {"a key 20,000 levels deep", keyPath(20000), true},
        {"a key one level deeper than Windows allows", keyPath(513), true},
        {"a key name of 100,000 units", L"Software\\" + std::wstring(100000, L'n'), true},
        {"a key name of 256 units", std::wstring(256, L'n'), true},
        {"a key at the deepest level", keyPath(512), false},
        {"a key name of 255 units", std::wstring(255, L'n'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QvTesting::PlatformRoot root;
        const std::string hive = QvPlatform::Registry::hiveFile(HKEY_CURRENT_USER);
        std::filesystem::create_directories(std::filesystem::path(hive).parent_path());
        // The body has the empty path for the root and then the one long path, without lines for
        // the keys between. The reader has to accept a key whose parents are not listed.
        const std::string text = QvPlatform::StateFile::seal("qvreg 2\nk \nk " + narrowPath(c.path) + "\n");
        QvTesting::writeFile(hive, text);
        // Runs the calls on a small stack, where a reader or a clean-up that recursed once per
        // level would run out.
        QvTesting::onSmallStack([&] {
            Reg k;
            EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"", 0, KEY_READ, &k.h),
                      c.damaged ? ERROR_REGISTRY_CORRUPT : ERROR_SUCCESS);
            // For an accepted hive this create also writes the tree back, so writing has to manage
            // the full depth on the small stack as well.
            Reg made;
            EXPECT_EQ(create(HKEY_CURRENT_USER, L"Other", made),
                      c.damaged ? ERROR_REGISTRY_CORRUPT : ERROR_SUCCESS);
        });
        if (c.damaged) {
            EXPECT_EQ(QvTesting::readFile(hive), text) << "a damaged hive is never overwritten";
            EXPECT_EQ(QvTesting::readFile(hive + ".damaged-1"), text);
        } else {
            Reg deepest;
            // Comes after the create above, so it also shows that the deepest key is still there
            // once the hive has been written again.
            EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, c.path.c_str(), 0, KEY_READ, &deepest.h),
                      ERROR_SUCCESS);
        }
    }
}

TEST(Registry, CreatingAKeyPastTheLimitsFailsAndWritesNothing) {
    struct Case {
        const char* what;
        std::wstring below;   // opened first, from HKCU; empty for HKCU itself
        // 500 levels opened and 13 asked for make 513, one too many, though neither path is too
        // long alone. The limit counts from the root and not from the handle.
        std::wstring created; // below it
        LONG result;
    } cases[] = {
        {"5,000 levels at once", L"", keyPath(5000), ERROR_INVALID_PARAMETER},
        {"513 levels at once", L"", keyPath(513), ERROR_INVALID_PARAMETER},
        {"a name of 100,000 units", L"", std::wstring(100000, L'n'), ERROR_INVALID_PARAMETER},
        {"a name of 256 units", L"", L"Software\\" + std::wstring(256, L'n'), ERROR_INVALID_PARAMETER},
        {"past the deepest level below an open key", keyPath(500), keyPath(13), ERROR_INVALID_PARAMETER},
        {"512 levels", L"", keyPath(512), ERROR_SUCCESS},
        {"a name of 255 units", L"", std::wstring(255, L'n'), ERROR_SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QvTesting::PlatformRoot root;
        const std::string hive = QvPlatform::Registry::hiveFile(HKEY_CURRENT_USER);
        Reg below;
        if (!c.below.empty()) {
            // This key has to exist before the state of the file is noted, since making it writes
            // the hive.
            ASSERT_EQ(create(HKEY_CURRENT_USER, c.below.c_str(), below), ERROR_SUCCESS);
        }
        // In the cases that start at the root nothing has been written yet, so there may be no
        // hive. A refused create must then not make one either.
        const bool hadHive = std::filesystem::exists(hive);
        const std::string before = hadHive ? QvTesting::readFile(hive) : std::string();
        QvTesting::onSmallStack([&] {
            Reg k;
            EXPECT_EQ(create(below.h ? below.h : HKEY_CURRENT_USER, c.created.c_str(), k), c.result);
            // A refused create must leave the handle null, and a successful one must set it.
            EXPECT_EQ(k.h != nullptr, c.result == ERROR_SUCCESS);
        });
        if (c.result != ERROR_SUCCESS) {
            EXPECT_EQ(std::filesystem::exists(hive), hadHive);
            if (hadHive) {
                EXPECT_EQ(QvTesting::readFile(hive), before);
            }
        }
    }
}

TEST(Registry, RecoverWithoutAGoodCopyFailsAndChangesNothing) {
    const std::string hive = QvPlatform::Registry::hiveFile(HKEY_CURRENT_USER);
    std::filesystem::create_directories(std::filesystem::path(hive).parent_path());
    // Written directly and not through a registry call, so no good copy was ever put beside it for
    // recover to use.
    QvTesting::writeFile(hive, "garbage\n");
    EXPECT_EQ(QvPlatform::Registry::recover(HKEY_CURRENT_USER), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(QvTesting::readFile(hive), "garbage\n");
}

TEST(Registry, HivesOfTheOlderFormAreReadAndRewrittenInTheNewOne) {
    const std::string hive = QvPlatform::Registry::hiveFile(HKEY_CURRENT_USER);
    std::filesystem::create_directories(std::filesystem::path(hive).parent_path());
    // The older form is the bare body without an end line. The value line gives the type 4, which
    // is REG_DWORD, then the bytes in hex, 07000000 for 7, then the name.
    QvTesting::writeFile(hive, "qvreg 1\nk \nk Software\nk Software\\Old\nv 4 07000000 Level\n");
    Reg k;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Old", 0, KEY_ALL_ACCESS, &k.h), ERROR_SUCCESS);
    DWORD type = 0;
    Bytes data;
    EXPECT_EQ(get(k.h, L"Level", type, data), ERROR_SUCCESS);
    EXPECT_EQ(data, (Bytes{7, 0, 0, 0}));
    // Reading does not need the new form; it is this write that puts the whole hive into it.
    ASSERT_EQ(set(k.h, L"New", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    std::string body;
    // unseal succeeds only on a sealed text, so this shows that the older file has been replaced.
    EXPECT_TRUE(QvPlatform::StateFile::unseal(QvTesting::readFile(hive), body));
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(body.rfind("qvreg 2\n", 0), 0u);
}

TEST(Registry, AFullDiskFailsTheWriteAndLeavesTheHiveAndNoTemporaryFile) {
    writeTwoKeys();
    const std::string hive = QvPlatform::Registry::hiveFile(HKEY_CURRENT_USER);
    const std::string before = QvTesting::readFile(hive);
    // Room for part of one copy of the hive, and then for one copy but not its kept twin.
    for (uint64_t space : {uint64_t(10), uint64_t(before.size() + 40)}) {
        SCOPED_TRACE(space);
        QvPlatform::Files::setDiskSpace(space);
        Reg k;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Kv\\One", 0, KEY_ALL_ACCESS, &k.h),
                  ERROR_SUCCESS);
        EXPECT_EQ(set(k.h, L"Level", REG_DWORD, {9, 0, 0, 0}), ERROR_DISK_FULL);
        Reg three;
        EXPECT_EQ(create(HKEY_CURRENT_USER, L"Software\\Kv\\Three", three), ERROR_DISK_FULL);
        // Lifts the limit, so the checks below and the setup of the next round do not run on a
        // full disk.
        QvPlatform::Files::reset();
        EXPECT_EQ(QvTesting::readFile(hive), before);
        // The twin must match the hive, or a later recover would bring back a different state.
        EXPECT_EQ(QvTesting::readFile(hive + ".bak"), before);
        EXPECT_TRUE(leftoverTemporaries(hive).empty());
        // The refused 9 must not be visible in this process either: a failed write has to be
        // undone in memory as well as on disk. The child then checks the file by itself.
        EXPECT_TRUE(twoKeysAreThere());
        EXPECT_EQ(inChild([] { return twoKeysAreThere() ? 0 : 1; }), 0);
        Reg gone;
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Kv\\Three", 0, KEY_READ, &gone.h),
                  ERROR_FILE_NOT_FOUND);
    }
}

TEST(Registry, AWriterRemovesTheTemporariesOfProcessesThatDiedMidWrite) {
    writeTwoKeys();
    const std::string hive = QvPlatform::Registry::hiveFile(HKEY_CURRENT_USER);
    // Gives a process number that belonged to a real process which has now ended. The waitpid is
    // needed because a child that has not been waited for still holds its number and would look
    // alive.
    pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    // A failed fork gives -1, which would lead to file names that do not have the expected form.
    ASSERT_GT(dead, 0);
    waitpid(dead, nullptr, 0);
    const std::string deadPid = std::to_string(dead);
    // The parent of the test process is used as one that is running and is not the writer itself.
    const std::string livePid = std::to_string(getppid());
    // name beside the hive, removed by the next write
    const std::vector<std::pair<std::string, bool>> files = {
        {hive + "." + deadPid + "-3.tmp", true},
        {hive + ".bak." + deadPid + "-4.tmp", true},
        {hive + "." + livePid + "-1.tmp", false}, // a write of a running process
        {hive + ".notes.tmp", false},
        {hive + "." + deadPid + ".tmp", false},
    };
    // The content does not matter to what is removed, only the name does.
    for (const auto& [name, removed] : files)
        QvTesting::writeFile(name, std::string(4096, 'x'));
    Reg k;
    // Any write sets off the removal; this one makes a key that the checks below do not depend on.
    ASSERT_EQ(create(HKEY_CURRENT_USER, L"Software\\Kv\\Three", k), ERROR_SUCCESS);
    // A file goes only when its name has a process number, a dash and a counter before .tmp, and
    // that process has ended. The notes file has no number, and the last name has a dead process
    // but no counter, so both stay.
    for (const auto& [name, removed] : files)
        EXPECT_EQ(std::filesystem::exists(name), !removed) << name;
    EXPECT_TRUE(twoKeysAreThere());
    for (const auto& [name, removed] : files)
        std::filesystem::remove(name);
}
