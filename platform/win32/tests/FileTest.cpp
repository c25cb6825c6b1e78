/*
 * Runs the Win32 file calls (open, read, find, move, copy, link, delete, temporary names) against
 * a host folder that stands for drive C. Tests act through Windows paths and often check the
 * result again on the host side with std::filesystem, a plain stream or stat, so a wrong path
 * mapping cannot confirm itself. The last error is shared state: a GetLastError check must
 * directly follow the call it judges. Handles are shared state too, as the fixture counts the open
 * ones after a test, so every successful open needs its CloseHandle.
 */
#include "qvplatform.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Text.h"
#include "windows.h"

#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Joins text only and looks nothing up: "sb/a/b.txt" becomes root + "/drive_c/sb/a/b.txt". Callers
// must therefore spell the name in the case in which it is stored, with forward slashes.
std::string hostFile(const std::string& rel) {
    return QvTesting::currentRoot() + "/drive_c/" + rel;
}

// Reads in binary so that bytes arrive unchanged. An empty file and a path that cannot be opened
// both give an empty string; where presence itself matters, use fs::exists.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Keeps the low byte of each character, which is right for ASCII names only.
std::string ascii(const std::wstring& w) {
    std::string s;
    for (wchar_t c : w)
        s += static_cast<char>(c);
    return s;
}

// "<prefix>" + one to four upper-case hex digits + ".tmp"
bool isTempName(const std::string& name, const std::string& prefix) {
    // One to four digits plus the 4 characters of ".tmp" give the bounds +5 and +8; for "KVR" a
    // name has 8 to 11 characters. The length is tested before the substr, so size() - 4 cannot
    // wrap around on a short name.
    if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + 5 || name.size() > prefix.size() + 8 ||
        name.substr(name.size() - 4) != ".tmp")
        return false;
    // For "KVR1F.tmp" this takes 9 - 3 - 4 = 2 characters from index 3, "1F". The length check
    // above has already ruled out an empty digit part.
    std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    return digits.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

// CreateFileW with the two arguments that these tests leave null filled in. The caller owns the
// returned handle. A share of 0 means that no other handle with data access may exist beside this
// one.
HANDLE open(const wchar_t* name, DWORD access, DWORD share, DWORD disposition,
            DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    return CreateFileW(name, access, share, nullptr, disposition, flags, nullptr);
}

// Creates the file or replaces its whole content. It opens without sharing, so it fails while
// another handle reads or writes the file. A failed ASSERT returns from this helper only; the
// calling test goes on.
void put(const wchar_t* name, const std::string& bytes) {
    HANDLE h = open(name, GENERIC_WRITE, 0, CREATE_ALWAYS);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    ASSERT_EQ(written, bytes.size());
    CloseHandle(h);
}

// Returns the names in the order the search gives them, which the tests compare as well. A search
// that cannot start gives an empty list and leaves its error for the caller to read.
std::vector<std::wstring> list(const wchar_t* pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW d{};
    HANDLE f = FindFirstFileW(pattern, &d);
    if (f == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileW has already filled d with the first match, so the name is stored before the
    // next one is asked for.
    do
        names.push_back(QvPlatform::fromUnits(d.cFileName, MAX_PATH));
    while (FindNextFileW(f, &d));
    // Tells a normal end of the search from a failure midway. It is read before FindClose, which
    // could change the last error.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(f));
    return names;
}

class Files : public ::testing::Test {
protected:
    void TearDown() override {
        // Injected open failures and the disk limit are not held by the fixture object, so without
        // this they would reach into the next test.
        QvPlatform::Files::reset();
        EXPECT_EQ(QvPlatform::Files::openHandles(), 0u) << "a handle was left open";
    }
};

// The write goes through the Windows path and the check through the host path, which ties the two
// namings together.
TEST_F(Files, AFileMadeByWindowsPathLandsUnderTheRootAndIsListedWithTheDotEntries) {
    ASSERT_TRUE(CreateDirectoryW(L"C:\\sb", nullptr));
    ASSERT_TRUE(CreateDirectoryW(L"C:\\sb\\a", nullptr));
    put(L"C:\\sb\\a\\b.txt", "hello");
    EXPECT_EQ(slurp(hostFile("sb/a/b.txt")), "hello");
    EXPECT_EQ(list(L"C:\\sb\\a\\*"), (std::vector<std::wstring>{L".", L"..", L"b.txt"}));
    WIN32_FIND_DATAW d{};
    // Forward slashes and a different case in every part must still find the file; the result must
    // carry the stored name, not the one asked for.
    HANDLE f = FindFirstFileW(L"c:/SB/A/B.TXT", &d);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    EXPECT_EQ(QvPlatform::fromUnits(d.cFileName, MAX_PATH), L"b.txt") << "the name as stored";
    // The 5 bytes of "hello"; sizes below 4 GiB fit in the low half.
    EXPECT_EQ(d.nFileSizeLow, 5u);
    EXPECT_FALSE(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    FindClose(f);
}

// Covers wildcard matching, listing order and the two different errors for "no match" and "no
// folder".
TEST_F(Files, FindMatchesPatternsWithoutCaseAndKnowsMissingFolders) {
    CreateDirectoryW(L"C:\\d", nullptr);
    CreateDirectoryW(L"C:\\d\\Sub", nullptr);
    for (const wchar_t* n : {L"C:\\d\\One.ZIP", L"C:\\d\\two.zip", L"C:\\d\\x.txt", L"C:\\d\\noext"})
        put(n, "");
    // Names are ordered without regard to case: "noext" comes before "One.ZIP" in the full listing
    // below, where plain byte order would put the capitals first.
    EXPECT_EQ(list(L"C:\\d\\*.zip"), (std::vector<std::wstring>{L"One.ZIP", L"two.zip"}));
    EXPECT_EQ(list(L"C:\\d\\?.TXT"), (std::vector<std::wstring>{L"x.txt"}));
    // As on Windows, "*.*" also matches names that have no dot, here "noext" and "Sub".
    EXPECT_EQ(list(L"C:\\d\\*.*"),
              (std::vector<std::wstring>{L".", L"..", L"noext", L"One.ZIP", L"Sub", L"two.zip", L"x.txt"}));
    WIN32_FIND_DATAW d{};
    // The folder exists but nothing matches, hence "file not found"; the search in a missing
    // folder below gives "path not found" instead.
    EXPECT_EQ(FindFirstFileW(L"C:\\d\\*.doc", &d), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FindFirstFileW(L"C:\\missing\\*", &d), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // Entries are counted rather than compared as a whole list, because the root may hold more
    // than this test made.
    auto rootEntries = list(L"C:\\*");
    EXPECT_EQ(std::count(rootEntries.begin(), rootEntries.end(), L"."), 0)
        << "a drive's root has no dot entries";
    EXPECT_EQ(std::count(rootEntries.begin(), rootEntries.end(), L"d"), 1);
}

// Guards the cost of case-blind lookup: creating a file needs proof that no name differing only in
// case exists, and listing the folder anew for each of 3000 files would be slow.
TEST_F(Files, ManyNewFilesInOneFolderListItOnceAndNamesStillMatchWithoutCase) {
    ASSERT_TRUE(CreateDirectoryW(L"C:\\many", nullptr));
    // The counter is a running total, so only the difference from this value counts.
    const uint64_t before = QvPlatform::Paths::folderListings();
    for (int i = 0; i < 3000; ++i) {
        const std::wstring name = L"C:\\many\\Entry" + std::to_wstring(i) + L".xml";
        HANDLE h = open(name.c_str(), GENERIC_WRITE, 0, CREATE_NEW);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << i;
        CloseHandle(h);
    }
    ASSERT_TRUE(CreateDirectoryW(L"C:\\many\\Sub", nullptr));
    ASSERT_TRUE(MoveFileExW(L"C:\\many\\Entry0.xml", L"C:\\many\\Moved.xml", 0));
    // The 3000 creations, the new folder and the rename together may list folders twice at most;
    // one listing per open would give thousands.
    EXPECT_LE(QvPlatform::Paths::folderListings() - before, 2u);
    // The index knows what this process made, and what changed behind its back.
    for (const wchar_t* name : {L"C:\\MANY\\entry2999.XML", L"C:\\many\\sub", L"c:\\many\\MOVED.xml"}) {
        // One of the three names is the folder Sub, and a folder opens only with
        // FILE_FLAG_BACKUP_SEMANTICS.
        HANDLE h = open(name, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
        EXPECT_NE(h, INVALID_HANDLE_VALUE) << ascii(name);
        CloseHandle(h);
    }
    // Goes round the file API on purpose, so that what is remembered about the folder is out of
    // date. The temporary stream closes at the end of the statement, so the file is complete
    // before the next step.
    std::ofstream(hostFile("many/Outside.TXT")) << "x";
    fs::remove(hostFile("many/Entry5.xml"));
    HANDLE outside = open(L"C:\\many\\outside.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    EXPECT_NE(outside, INVALID_HANDLE_VALUE) << "made by another process";
    CloseHandle(outside);
    // The removed name was known from the loop above, so a lookup that trusted its memory alone
    // would get this wrong.
    EXPECT_EQ(open(L"C:\\many\\entry5.XML", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING),
              INVALID_HANDLE_VALUE)
        << "removed by another process";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(Files, DeleteOnCloseFileVanishesWithItsLastHandle) {
    wchar_t folder[MAX_PATH], name[MAX_PATH];
    // The returned length leaves out the terminating null, so folder[n - 1] is the last character
    // and substr(n) on a full name gives the bare file name.
    DWORD n = GetTempPathW(MAX_PATH, folder);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(folder[n - 1], L'\\');
    // A number of 0 asks for a fresh name and also creates the empty file, which is why the
    // CREATE_ALWAYS open further down reports that the file already exists.
    ASSERT_NE(GetTempFileNameW(folder, L"KVR", 0, name), 0u);
    std::wstring tmp(name);
    EXPECT_TRUE(isTempName(ascii(tmp.substr(n)), "KVR")) << name;
    std::string host = QvPlatform::Paths::toHost(tmp);
    ASSERT_TRUE(fs::exists(host));
    EXPECT_EQ(fs::file_size(host), 0u);

    HANDLE h = open(name, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // The last error carries information here although the open succeeded.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    DWORD done = 0;
    EXPECT_TRUE(WriteFile(h, "abc", 3, &done, nullptr));
    // This open shares everything and still fails, because the first handle shares nothing: both
    // sides have to agree.
    EXPECT_EQ(open(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << "opened without sharing";
    EXPECT_TRUE(fs::exists(host)) << "reachable by name while open";
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_FALSE(fs::exists(host));

    // With sharing, the file stays until the last handle closes.
    HANDLE a = open(L"C:\\doc.tmp", GENERIC_READ | GENERIC_WRITE, 7, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE);
    // The share value 7 is FILE_SHARE_READ, FILE_SHARE_WRITE and FILE_SHARE_DELETE together (1 + 2
    // + 4). The other spelling must lead to the same file, or the two handles would not be counted
    // together.
    HANDLE b = open(L"C:\\DOC.TMP", GENERIC_READ, 7, OPEN_EXISTING);
    ASSERT_NE(b, INVALID_HANDLE_VALUE);
    EXPECT_EQ(open(L"C:\\doc.tmp", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING),
              INVALID_HANDLE_VALUE)
        << "a delete-on-close file needs share-delete";
    // This is the handle that asked for deletion, yet the name has to stay while b is open.
    CloseHandle(a);
    EXPECT_TRUE(fs::exists(hostFile("doc.tmp")));
    CloseHandle(b);
    EXPECT_FALSE(fs::exists(hostFile("doc.tmp")));
}

// Runs each of the five dispositions once without and once with an existing file holding "old".
TEST_F(Files, DispositionsCreateOpenAndTruncateAsWindowsDoes) {
    struct Case {
        DWORD disposition;
        bool exists;
        bool opens;
        // Expected after successful opens too: CREATE_ALWAYS and OPEN_ALWAYS succeed with
        // ERROR_ALREADY_EXISTS when the file was there.
        DWORD error;
        const char* content; // afterwards (null: no file)
    } cases[] = {
        {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
        {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
        {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
        {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
        {OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
        {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
        {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
        {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
    };
    for (const auto& c : cases) {
        // Gives each row a fresh start. The result is ignored, since the file may be absent.
        DeleteFileW(L"C:\\f.bin");
        if (c.exists)
            put(L"C:\\f.bin", "old");
        // A value that no row expects, so an open that succeeds without setting the last error to
        // ERROR_SUCCESS is noticed.
        SetLastError(12345);
        HANDLE h = open(L"C:\\f.bin", GENERIC_READ | GENERIC_WRITE, 0, c.disposition);
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << c.disposition << " exists " << c.exists;
        EXPECT_EQ(GetLastError(), c.error) << c.disposition << " exists " << c.exists;
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
        // Compared only after the handle is closed. A row keeps "old" where the open failed or did
        // not truncate.
        if (c.content)
            EXPECT_EQ(slurp(hostFile("f.bin")), c.content) << c.disposition << " exists " << c.exists;
        else
            EXPECT_FALSE(fs::exists(hostFile("f.bin")));
    }
}

// Device names count in any folder and any case, with an extension, with a space before it or with
// a trailing colon.
TEST_F(Files, ADeviceNameOpensTheDeviceAndNeverMakesAFile) {
    ASSERT_TRUE(CreateDirectoryW(L"C:\\dev", nullptr));
    for (const wchar_t* name : {L"C:\\dev\\nul.txt", L"C:\\dev\\LPT1", L"C:\\dev\\Com9 .log", L"NUL", L"LPT1:",
                                L"C:\\dev\\aux"}) {
        // The DWORD casts give the list a single element type, which the range-for needs.
        for (DWORD disposition : {DWORD(CREATE_NEW), DWORD(CREATE_ALWAYS), DWORD(OPEN_EXISTING)}) {
            HANDLE h = open(name, GENERIC_READ | GENERIC_WRITE, 0, disposition);
            ASSERT_NE(h, INVALID_HANDLE_VALUE) << QvPlatform::toUtf8(name) << " " << disposition;
            DWORD written = 0;
            EXPECT_TRUE(WriteFile(h, "x", 1, &written, nullptr));
            EXPECT_EQ(written, 1u);
            CloseHandle(h);
        }
    }
    // This is the real proof: with ordinary files the three dispositions would succeed one after
    // the other as well, but would leave entries here.
    EXPECT_EQ(list(L"C:\\dev\\*"), (std::vector<std::wstring>{L".", L".."}));
    // A name that only begins like a device is an ordinary file.
    HANDLE h = open(L"C:\\dev\\lpt10", GENERIC_WRITE, 0, CREATE_NEW);
    // Only one digit may follow LPT, so "lpt10" must be created on the drive.
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    EXPECT_TRUE(fs::exists(hostFile("dev/lpt10")));
}

// Each row fails for one reason, and the reason decides the error: a missing folder gives "path
// not found", a missing last part "file not found".
TEST_F(Files, OpenFailuresGiveWindowsErrors) {
    CreateDirectoryW(L"C:\\dir", nullptr);
    put(L"C:\\ro.txt", "x");
    ASSERT_TRUE(SetFileAttributesW(L"C:\\ro.txt", FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(GetFileAttributesW(L"C:\\ro.txt") & FILE_ATTRIBUTE_READONLY);
    struct Case {
        const wchar_t* name;
        DWORD access, disposition, error;
    } cases[] = {
        {L"C:\\nofolder\\f.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
        {L"C:\\nofolder\\f.txt", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
        {L"C:\\nofile.txt", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
        {L"C:\\dir", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
        {L"C:\\ro.txt", GENERIC_WRITE, OPEN_EXISTING, ERROR_ACCESS_DENIED},
        {L"C:\\ro.txt", GENERIC_READ, CREATE_ALWAYS, ERROR_ACCESS_DENIED},
        {L"C:\\bad|name.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_INVALID_NAME},
        {L"C:\\f.txt", GENERIC_READ, 9, ERROR_INVALID_PARAMETER},
    };
    // The read-only file refuses CREATE_ALWAYS even when only reading is asked for, since that
    // disposition would empty the file. Disposition 9 lies outside the defined values and is
    // refused as a parameter.
    for (const auto& c : cases) {
        EXPECT_EQ(open(c.name, c.access, 0, c.disposition), INVALID_HANDLE_VALUE) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    HANDLE r = open(L"C:\\ro.txt", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    EXPECT_NE(r, INVALID_HANDLE_VALUE) << "a read-only file opens for reading";
    CloseHandle(r);
    EXPECT_FALSE(DeleteFileW(L"C:\\ro.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Deleting succeeds only once the read-only attribute is cleared, as the refused attempt just
    // above shows.
    EXPECT_TRUE(SetFileAttributesW(L"C:\\ro.txt", FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFileW(L"C:\\ro.txt"));
}

// Two opens can coexist when each one's share mode covers the other's access, so the check runs in
// both directions.
TEST_F(Files, ShareModesOfOpenHandlesExcludeEachOther) {
    put(L"C:\\s.txt", "data");
    const DWORD R = GENERIC_READ, W = GENERIC_WRITE, RW = R | W;
    struct Case {
        // Example: read access sharing only reading, then write access sharing 7, fails because
        // the first handle does not share writing, however generous the second is.
        DWORD access1, share1, access2, share2;
        bool second;
    } cases[] = {
        {R, 0, R, FILE_SHARE_READ, false},
        {R, FILE_SHARE_READ, R, FILE_SHARE_READ, true},
        {R, FILE_SHARE_READ, W, 7, false},
        {W, 7, R, FILE_SHARE_READ, false}, // the first writes, the second does not share writing
        {W, 7, R, FILE_SHARE_READ | FILE_SHARE_WRITE, true},
        {RW, 7, RW, 7, true},
        {R, 7, W, 7, true},
        {0, 0, RW, 0, true}, // a handle without data access conflicts with nothing
    };
    for (const auto& c : cases) {
        HANDLE a = open(L"C:\\s.txt", c.access1, c.share1, OPEN_EXISTING);
        ASSERT_NE(a, INVALID_HANDLE_VALUE);
        // Uses another case so that sharing is judged by file and not by spelling.
        HANDLE b = open(L"C:\\S.TXT", c.access2, c.share2, OPEN_EXISTING);
        EXPECT_EQ(b != INVALID_HANDLE_VALUE, c.second)
            << c.access1 << "/" << c.share1 << " then " << c.access2 << "/" << c.share2;
        if (b == INVALID_HANDLE_VALUE)
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        else
            CloseHandle(b);
        CloseHandle(a);
    }
    // Deleting and renaming count as delete access, which this handle does not share, so both are
    // refused while it is open.
    HANDLE a = open(L"C:\\s.txt", R, FILE_SHARE_READ, OPEN_EXISTING);
    EXPECT_FALSE(DeleteFileW(L"C:\\s.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(MoveFileW(L"C:\\s.txt", L"C:\\t.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    CloseHandle(a);
    a = open(L"C:\\s.txt", R, 7, OPEN_EXISTING);
    EXPECT_TRUE(DeleteFileW(L"C:\\s.txt")) << "shared for deleting";
    CloseHandle(a);
}

// The steps depend on each other: the file pointer left by one call is where the next one starts.
TEST_F(Files, ReadWriteSeekAndSizeFollowWindows) {
    HANDLE h = open(L"C:\\io.bin", GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
    DWORD n = 0;
    EXPECT_TRUE(WriteFile(h, "0123456789", 10, &n, nullptr));
    EXPECT_EQ(GetFileSize(h, nullptr), 10u);
    char buf[16] = {};
    EXPECT_TRUE(ReadFile(h, buf, 4, &n, nullptr));
    EXPECT_EQ(n, 0u) << "at the end of the file a read succeeds with nothing";
    // With an explicit offset, a read at the end fails with ERROR_HANDLE_EOF, unlike the plain
    // read above, which succeeds with 0 bytes.
    OVERLAPPED past{};
    past.Offset = 10;
    EXPECT_FALSE(ReadFile(h, buf, 4, &n, &past));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HANDLE_EOF));

    // The read of "3456" leaves the pointer at 7, so -2 from there gives 5, and -1 from the end of
    // 10 bytes gives 9.
    EXPECT_EQ(SetFilePointer(h, 3, nullptr, FILE_BEGIN), 3u);
    EXPECT_TRUE(ReadFile(h, buf, 4, &n, nullptr));
    EXPECT_EQ(std::string(buf, n), "3456");
    EXPECT_EQ(SetFilePointer(h, -2, nullptr, FILE_CURRENT), 5u);
    EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_END), 9u);
    // INVALID_SET_FILE_POINTER can also be the low half of a valid position, so the last error has
    // to be cleared first to decide. The seek itself would land at 10 - 11 = -1.
    SetLastError(0);
    EXPECT_EQ(SetFilePointer(h, -11, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 9u) << "a failed seek does not move";

    // Cut, then grow past the end: the new bytes read as zeros.
    EXPECT_EQ(SetFilePointer(h, 4, nullptr, FILE_BEGIN), 4u);
    EXPECT_TRUE(SetEndOfFile(h));
    EXPECT_EQ(GetFileSize(h, nullptr), 4u);
    // Seeking past the end does not change the size; the SetEndOfFile after it does.
    EXPECT_EQ(SetFilePointer(h, 8, nullptr, FILE_BEGIN), 8u);
    EXPECT_TRUE(SetEndOfFile(h));
    EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_BEGIN), 0u);
    EXPECT_TRUE(ReadFile(h, buf, 16, &n, nullptr));
    // The length 8 is given because the literal holds null characters, at which the string would
    // otherwise stop.
    EXPECT_EQ(std::string(buf, n), std::string("0123\0\0\0\0", 8));
    EXPECT_TRUE(FlushFileBuffers(h));

    // Beyond 4 GiB only the 64-bit forms can say where the pointer is.
    LARGE_INTEGER far{}, at{};
    // 5 GiB is 1 * 2^32 + 2^30, so the high half is 1 and the low half 1 << 30. The file stays 8
    // bytes long, since only the pointer moves.
    far.QuadPart = 5ll << 30;
    EXPECT_TRUE(SetFilePointerEx(h, far, &at, FILE_BEGIN));
    EXPECT_EQ(at.QuadPart, 5ll << 30);
    LONG high = 0;
    EXPECT_EQ(SetFilePointer(h, 0, &high, FILE_CURRENT), static_cast<DWORD>(1u << 30));
    EXPECT_EQ(high, 1);
    EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    CloseHandle(h);

    HANDLE r = open(L"C:\\io.bin", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    EXPECT_FALSE(WriteFile(r, "x", 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(SetEndOfFile(r));
    CloseHandle(r);
    // Uses the closed handle on purpose. Nothing is opened in between, so its value cannot have
    // been given out again.
    EXPECT_FALSE(ReadFile(r, buf, 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(Files, FileTimesAreSetAndReadBack) {
    HANDLE h = open(L"C:\\t.bin", GENERIC_WRITE, 0, CREATE_ALWAYS);
    // The third field is the day of the week, which the conversion ignores; the day of the month
    // follows it.
    SYSTEMTIME st{2019, 6, 0, 15, 10, 30, 0, 0};
    FILETIME ft{};
    ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
    // The null creation time is left as it is. The time has whole seconds, so it does not depend
    // on how finely the host stores fractions.
    EXPECT_TRUE(SetFileTime(h, nullptr, &ft, &ft));
    FILETIME access{}, write{};
    EXPECT_TRUE(GetFileTime(h, nullptr, &access, &write));
    EXPECT_EQ(write.dwLowDateTime, ft.dwLowDateTime);
    EXPECT_EQ(write.dwHighDateTime, ft.dwHighDateTime);
    CloseHandle(h);
    WIN32_FIND_DATAW d{};
    HANDLE f = FindFirstFileW(L"C:\\t.bin", &d);
    EXPECT_EQ(d.ftLastWriteTime.dwLowDateTime, ft.dwLowDateTime);
    FindClose(f);
}

// Also covers names that differ only in case, which could exist side by side on a case-sensitive
// host.
TEST_F(Files, MoveFailsOnAnExistingTargetUnlessToldToReplace) {
    put(L"C:\\a.txt", "A");
    put(L"C:\\b.txt", "B");
    EXPECT_FALSE(MoveFileW(L"C:\\a.txt", L"C:\\b.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(slurp(hostFile("b.txt")), "B");
    // The target names the existing b.txt in capitals. The old host entry must go, or two files
    // would answer to one Windows name.
    EXPECT_TRUE(MoveFileExW(L"C:\\a.txt", L"C:\\B.TXT", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(slurp(hostFile("B.TXT")), "A") << "the replaced file is gone, the name as given";
    EXPECT_FALSE(fs::exists(hostFile("b.txt")));
    EXPECT_FALSE(fs::exists(hostFile("a.txt")));
    // Source and target are the same file here, so the existing "target" must not count as a
    // conflict.
    EXPECT_TRUE(MoveFileW(L"C:\\b.txt", L"C:\\B.txt")) << "a change of case only";
    EXPECT_EQ(slurp(hostFile("B.txt")), "A");
    EXPECT_FALSE(fs::exists(hostFile("B.TXT")));
    EXPECT_FALSE(MoveFileW(L"C:\\none.txt", L"C:\\x.txt"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    CreateDirectoryW(L"C:\\d1", nullptr);
    EXPECT_TRUE(MoveFileW(L"C:\\d1", L"C:\\d2")) << "folders move too";
    EXPECT_EQ(GetFileAttributesW(L"C:\\d2"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(Files, CopyKeepsContentAndRefusesAnExistingTargetWhenAsked) {
    put(L"C:\\src.txt", std::string(100000, 'q'));
    EXPECT_TRUE(CopyFileW(L"C:\\src.txt", L"C:\\dst.txt", TRUE));
    EXPECT_EQ(slurp(hostFile("dst.txt")), std::string(100000, 'q'));
    // A refused copy reports ERROR_FILE_EXISTS, whereas a refused move or link reports
    // ERROR_ALREADY_EXISTS.
    EXPECT_FALSE(CopyFileW(L"C:\\src.txt", L"C:\\DST.txt", TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    // Far shorter than the 100000 bytes already in the target, so a copy that did not truncate
    // would leave a tail of old bytes.
    put(L"C:\\src.txt", "new");
    EXPECT_TRUE(CopyFileW(L"C:\\src.txt", L"C:\\dst.txt", FALSE));
    EXPECT_EQ(slurp(hostFile("dst.txt")), "new");
    EXPECT_FALSE(CopyFileW(L"C:\\none", L"C:\\x", FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(Files, AHardLinkNamesTheSameFileAndOutlivesTheOtherName) {
    put(L"C:\\lib.dll", "library");
    CreateDirectoryW(L"C:\\kept", nullptr);
    // The new name comes first and the existing file second, the reverse of CopyFileW and
    // MoveFileW.
    ASSERT_TRUE(CreateHardLinkW(L"C:\\kept\\Lib.dll", L"C:\\LIB.DLL", nullptr));
    EXPECT_EQ(slurp(hostFile("kept/Lib.dll")), "library") << "the new name as given";
    struct stat a {
    }, b{};
    ASSERT_EQ(stat(hostFile("lib.dll").c_str(), &a), 0);
    ASSERT_EQ(stat(hostFile("kept/Lib.dll").c_str(), &b), 0);
    // Equal inode numbers prove one file with two names; equal content alone would also pass for a
    // copy.
    EXPECT_EQ(a.st_ino, b.st_ino);
    EXPECT_NE(GetFileAttributesW(L"C:\\kept\\lib.dll"), INVALID_FILE_ATTRIBUTES) << "found without case";
    EXPECT_TRUE(DeleteFileW(L"C:\\lib.dll"));
    EXPECT_EQ(slurp(hostFile("kept/Lib.dll")), "library");

    struct Case {
        const wchar_t* name;
        const wchar_t* existing;
        DWORD error;
    };
    put(L"C:\\other.dll", "other");
    // In turn: the new name is taken in another case, the source is missing, the source is a
    // folder, the new name is empty.
    const Case refused[] = {
        {L"C:\\KEPT\\LIB.DLL", L"C:\\other.dll", ERROR_ALREADY_EXISTS},
        {L"C:\\x.dll", L"C:\\none.dll", ERROR_FILE_NOT_FOUND},
        {L"C:\\y", L"C:\\kept", ERROR_ACCESS_DENIED},
        {L"", L"C:\\other.dll", ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(ascii(c.name) + " <- " + ascii(c.existing));
        EXPECT_FALSE(CreateHardLinkW(c.name, c.existing, nullptr));
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(slurp(hostFile("kept/Lib.dll")), "library");
    EXPECT_FALSE(fs::exists(hostFile("x.dll")));
    EXPECT_FALSE(fs::exists(hostFile("y")));
}

// The steps build on one another, from a missing parent through a full folder to an empty one that
// can go.
TEST_F(Files, FoldersAreMadeOneLevelAtATimeAndRemovedOnlyWhenEmpty) {
    EXPECT_FALSE(CreateDirectoryW(L"C:\\x\\y", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(CreateDirectoryW(L"C:\\x", nullptr));
    EXPECT_FALSE(CreateDirectoryW(L"C:\\X", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    put(L"C:\\x\\f", "");
    EXPECT_FALSE(RemoveDirectoryW(L"C:\\x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    // Naming a file where a folder is needed gives ERROR_DIRECTORY, not "not found".
    EXPECT_FALSE(RemoveDirectoryW(L"C:\\x\\f"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
    EXPECT_TRUE(DeleteFileW(L"C:\\x\\F"));
    EXPECT_FALSE(DeleteFileW(L"C:\\x\\F"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(RemoveDirectoryW(L"C:\\x"));
    EXPECT_FALSE(RemoveDirectoryW(L"C:\\x"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetFileAttributesW(L"C:\\x"), INVALID_FILE_ATTRIBUTES);
    // The parent C:\x is gone by now, so the error concerns the path and not the last name.
    EXPECT_EQ(GetFileAttributesW(L"C:\\x\\y"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(Files, InjectedFailuresReachTheCaller) {
    // The rule is written with other slashes and case than the open that it has to catch. The
    // final 1 limits it to a single failure.
    QvPlatform::Files::failOpen(L"c:/locked.txt", ERROR_ACCESS_DENIED, 1);
    EXPECT_EQ(open(L"C:\\LOCKED.txt", GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    HANDLE h = open(L"C:\\locked.txt", GENERIC_WRITE, 0, CREATE_ALWAYS);
    EXPECT_NE(h, INVALID_HANDLE_VALUE) << "failed once only";

    // A budget of 10 bytes: the first write takes 5, the second asks for 8, stores the remaining
    // "abcde" and fails, and the third finds nothing left.
    QvPlatform::Files::setDiskSpace(10);
    DWORD n = 0;
    EXPECT_TRUE(WriteFile(h, "12345", 5, &n, nullptr));
    EXPECT_FALSE(WriteFile(h, "abcdefgh", 8, &n, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_EQ(n, 5u) << "a short write";
    EXPECT_FALSE(WriteFile(h, "z", 1, &n, nullptr));
    EXPECT_EQ(n, 0u);
    CloseHandle(h);
    EXPECT_EQ(slurp(hostFile("locked.txt")), "12345abcde");
    // Lifts the used-up disk limit, without which the put below could not write its byte.
    QvPlatform::Files::reset();

    QvPlatform::Files::failOpen(L"C:\\src", ERROR_SHARING_VIOLATION);
    put(L"C:\\other", "x");
    // The source was never created, so the injected error must win over "file not found".
    EXPECT_FALSE(CopyFileW(L"C:\\src", L"C:\\other2", FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
}

TEST_F(Files, TemporaryNamesAreUniqueAndAGivenNumberIsUsedAsIs) {
    wchar_t folder[MAX_PATH], name[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    std::vector<std::wstring> names;
    for (int i = 0; i < 20; ++i) {
        // Each call creates its file, so the next call has to find another name.
        ASSERT_NE(GetTempFileNameW(folder, L"KVRX", 0, name), 0u);
        names.emplace_back(name);
    }
    // std::unique only spots equal neighbours, so the names are sorted first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
    // A nonzero number is returned unchanged and written in hex without padding: 0x1F gives
    // "ab1F.tmp".
    EXPECT_EQ(GetTempFileNameW(L"C:\\", L"ab", 0x1F, name), 0x1Fu);
    EXPECT_STREQ(name, L"C:\\ab1F.tmp");
    EXPECT_EQ(GetFileAttributesW(name), INVALID_FILE_ATTRIBUTES) << "a given number creates nothing";
    EXPECT_EQ(GetTempFileNameW(L"C:\\missing", L"ab", 0, name), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
}

TEST_F(Files, TheFinalPathOfAHandleIsItsWindowsPath) {
    CreateDirectoryW(L"C:\\Final", nullptr);
    HANDLE h = open(L"c:\\final\\x.txt", GENERIC_WRITE, 0, CREATE_ALWAYS);
    wchar_t buf[MAX_PATH];
    EXPECT_EQ(GetFinalPathNameByHandleW(h, buf, MAX_PATH, 0), 18u);
    EXPECT_STREQ(buf, L"\\\\?\\C:\\Final\\x.txt");
    CloseHandle(h);
}

} // namespace

// Files and folders inside the profile must deny group and others all access, while those outside
// follow the umask.
TEST_F(Files, TheUserProfileTreeIsTheUsersAlone) {
    // The umask would otherwise decide the bits of what lies outside the profile.
    const mode_t previous = umask(022);
    auto modeOf = [](const std::wstring& windowsPath) {
        struct stat st {};
        // EXPECT and not ASSERT, since an ASSERT cannot return from a lambda that yields a value.
        EXPECT_EQ(stat(QvPlatform::Paths::toHost(windowsPath).c_str(), &st), 0)
            << QvPlatform::toUtf8(windowsPath);
        // Drops the file type bits, so only the permissions are compared.
        return st.st_mode & 0777;
    };
    wchar_t temp[MAX_PATH + 1] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH + 1, temp), 0u);
    // Reading a known folder's variable makes the folder.
    wchar_t value[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableW(L"APPDATA", value, MAX_PATH), 0u);
    ASSERT_GT(GetEnvironmentVariableW(L"ProgramData", value, MAX_PATH), 0u);
    wchar_t spill[MAX_PATH] = {};
    ASSERT_NE(GetTempFileNameW(temp, L"spl", 0, spill), 0u);
    ASSERT_TRUE(CreateDirectoryW(L"C:\\Users\\user\\AppData\\Roaming\\Kv", nullptr));
    ASSERT_TRUE(CreateDirectoryW(L"C:\\ProgramData\\Kv", nullptr));
    HANDLE shared = CreateFileW(L"C:\\ProgramData\\Kv\\shared.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(shared, INVALID_HANDLE_VALUE);
    CloseHandle(shared);
    // path, permission bits
    const std::vector<std::pair<std::wstring, mode_t>> cases = {
        {L"C:\\Users\\user", 0700},
        {temp, 0700},
        {spill, 0600},
        {L"C:\\Users\\user\\AppData\\Roaming\\Kv", 0700},
        {L"C:\\ProgramData\\Kv", 0755},
        {L"C:\\ProgramData\\Kv\\shared.txt", 0644},
    };
    // With the umask 022, folders outside the profile get 0777 less 022 = 0755 and files 0666 less
    // 022 = 0644. The 0700 and 0600 rows therefore cannot come from the umask.
    for (const auto& [path, mode] : cases)
        EXPECT_EQ(modeOf(path), mode) << QvPlatform::toUtf8(path);
    // The umask belongs to the whole process, so later tests would otherwise run with this one.
    umask(previous);
}
