/*
 * Checks how Windows paths are normalised and mapped to host paths and back. A path is first
 * brought to its full form against the current folder, then its drive or share is placed under the
 * test root, and existing names are matched without regard to case. Drive mappings and the current
 * folder are process-wide state, so the tests that change them call resetDrives at the end.
 */
#include "qvplatform.h"
#include "windows.h"

#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using QvPlatform::Paths::full;
using QvPlatform::Paths::toHost;
using QvPlatform::Paths::toWindows;

std::string root() {
    return QvTesting::currentRoot();
}

TEST(Paths, FullFormsFollowWindowsRules) {
    struct Case {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {L"C:\\sb\\a\\b.txt", L"C:\\sb\\a\\b.txt"},
        {L"c:/sb//a/./x/../b.txt", L"C:\\sb\\a\\b.txt"},
        {L"\\\\?\\C:\\x\\y", L"C:\\x\\y"},
        {L"rel\\f", L"C:\\rel\\f"},
        {L"\\top", L"C:\\top"},
        {L"D:x", L"D:\\x"},
        {L"C:\\a\\..\\..\\b", L"C:\\b"},
        {L"C:\\a\\b. ", L"C:\\a\\b"},
        {L"C:\\a\\", L"C:\\a\\"},
        {L"C:", L"C:\\"},
        {L"\\\\srv\\share\\x\\..\\y", L"\\\\srv\\share\\y"},
        {L"\\\\?\\UNC\\srv\\share\\z", L"\\\\srv\\share\\z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(full(c.in), c.out) << c.in;
}

TEST(Paths, DrivesLieUnderTheRootAndExistingNamesAreFoundWithoutCase) {
    // Nothing of this name exists yet, so the given case is kept; just the drive letter is lowered
    // for the folder name.
    EXPECT_EQ(toHost(L"C:\\sb\\a\\b.txt"), root() + "/drive_c/sb/a/b.txt");
    EXPECT_EQ(toHost(L"d:/x"), root() + "/drive_d/x");
    EXPECT_EQ(toHost(L"\\\\Srv\\Share\\f"), root() + "/unc/Srv/Share/f");
    fs::create_directories(root() + "/drive_c/Program Files/Vendor");
    std::ofstream(root() + "/drive_c/Program Files/Vendor/Setup.INI") << "x";
    EXPECT_EQ(toHost(L"C:\\PROGRAM FILES\\vendor\\setup.ini"),
              root() + "/drive_c/Program Files/Vendor/Setup.INI");
    // The missing part keeps the case given.
    EXPECT_EQ(toHost(L"c:\\program files\\VENDOR\\New\\Sub"),
              root() + "/drive_c/Program Files/Vendor/New/Sub");
    // Names that differ only beyond ASCII are matched too.
    std::ofstream(root() + "/drive_c/\xC3\x84pfel.txt") << "x"; // "Äpfel.txt"
    EXPECT_EQ(toHost(L"C:\\\u00E4PFEL.TXT"), root() + "/drive_c/\xC3\x84pfel.txt");
}

TEST(Paths, HostPathsMapBack) {
    EXPECT_EQ(toWindows(root() + "/drive_c/sb/a/b.txt"), L"C:\\sb\\a\\b.txt");
    EXPECT_EQ(toWindows(root() + "/drive_c"), L"C:\\");
    EXPECT_EQ(toWindows(root() + "/unc/srv/share/f"), L"\\\\srv\\share\\f");
    // A host path outside the root and any mapped drive appears on Z:, which stands for the host's
    // whole file system, so the round trip below loses nothing.
    EXPECT_EQ(toWindows("/etc/hosts"), L"Z:\\etc\\hosts");
    EXPECT_EQ(toHost(toWindows("/etc/hosts")), "/etc/hosts");
    // The ".." is resolved and the final slash dropped without either folder having been created.
    EXPECT_EQ(toWindows(root() + "/drive_c/x/../y/"), L"C:\\y");

    fs::create_directories(root() + "/elsewhere");
    QvPlatform::Paths::mapDrive(L'e', root() + "/elsewhere");
    EXPECT_EQ(toHost(L"E:\\f.txt"), root() + "/elsewhere/f.txt");
    EXPECT_EQ(toWindows(root() + "/elsewhere/f.txt"), L"E:\\f.txt");
    QvPlatform::Paths::resetDrives();
    EXPECT_EQ(toHost(L"E:\\f.txt"), root() + "/drive_e/f.txt");
}

TEST(Paths, TheCurrentFolderAnchorsRelativePaths) {
    wchar_t buffer[MAX_PATH];
    // On success the count leaves out the terminator: 3 for "C:\".
    EXPECT_EQ(GetCurrentDirectoryW(MAX_PATH, buffer), 3u);
    EXPECT_STREQ(buffer, L"C:\\");
    EXPECT_FALSE(SetCurrentDirectoryW(L"C:\\missing"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    ASSERT_TRUE(CreateDirectoryW(L"C:\\work", nullptr));
    EXPECT_TRUE(SetCurrentDirectoryW(L"c:\\WORK\\"));
    // The folder keeps the case passed to SetCurrentDirectoryW, not the one it was created with,
    // and loses the trailing backslash.
    EXPECT_EQ(full(L"a.txt"), L"C:\\WORK\\a.txt");
    EXPECT_EQ(GetCurrentDirectoryW(2, buffer), 8u) << "size needed, with the terminator";
    // Also 8, but for another reason: here it is the length of "C:\b.txt" without the terminator,
    // whereas above it was the 7 characters of "C:\WORK" plus one.
    EXPECT_EQ(GetFullPathNameW(L"..\\b.txt", MAX_PATH, buffer, nullptr), 8u);
    EXPECT_STREQ(buffer, L"C:\\b.txt");
    QvPlatform::Paths::resetDrives();
}

} // namespace
