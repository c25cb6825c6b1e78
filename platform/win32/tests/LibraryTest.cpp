#include "qvplatform.h"
#include "windows.h"

#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

typedef int (*AnswerFn)();
typedef void(WINAPI* PreciseTimeFn)(LPFILETIME);

class Libraries : public ::testing::Test {
protected:
    void TearDown() override { QvPlatform::Libraries::reset(); }
};

TEST_F(Libraries, ALibraryIsFoundByWindowsPathOrByNameInTheProgramFolder) {
    fs::create_directories(QvTesting::currentRoot() + "/drive_c/Plugins");
    fs::copy_file(QvTesting::binDir() + "/qvtestmod.dll",
                  QvTesting::currentRoot() + "/drive_c/Plugins/QvTestMod.DLL");
    HMODULE byPath = LoadLibraryExW(L"c:\\plugins\\qvtestmod.dll", nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(byPath, nullptr);
    auto answer = reinterpret_cast<AnswerFn>(GetProcAddress(byPath, "qvTestAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    wchar_t file[MAX_PATH];
    EXPECT_GT(GetModuleFileNameW(byPath, file, MAX_PATH), 0u);
    EXPECT_STREQ(file, L"C:\\Plugins\\QvTestMod.DLL");
    EXPECT_EQ(GetProcAddress(byPath, "noSuchFunction"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_TRUE(FreeLibrary(byPath));

    HMODULE byName = LoadLibraryW(L"QVTESTMOD"); // ".dll" is added
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(GetModuleHandleW(L"qvtestmod.dll"), byName);
    EXPECT_TRUE(FreeLibrary(byName));

    EXPECT_EQ(LoadLibraryW(L"C:\\Plugins\\absent.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(LoadLibraryW(L"absent.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST_F(Libraries, SystemNamesAreTheStandInItself) {
    HMODULE kernel = LoadLibraryW(L"Kernel32.dll");
    ASSERT_NE(kernel, nullptr);
    EXPECT_EQ(GetModuleHandleW(L"KERNEL32.DLL"), kernel);
    auto precise = reinterpret_cast<PreciseTimeFn>(GetProcAddress(kernel, "GetSystemTimePreciseAsFileTime"));
    ASSERT_NE(precise, nullptr);
    QvPlatform::Clock::setSystemTime(0x01DC000000000000ull);
    FILETIME ft{};
    precise(&ft);
    EXPECT_EQ(ft.dwHighDateTime, 0x01DC0000u);
    QvPlatform::Clock::reset();
    EXPECT_TRUE(FreeLibrary(kernel));
    EXPECT_NE(GetModuleHandleW(nullptr), nullptr);
}

TEST_F(Libraries, TestsCanMakeLibrariesAndEntryPointsMissing) {
    QvPlatform::Libraries::setMissing(L"qvtestmod.dll");
    EXPECT_EQ(LoadLibraryW(L"QvTestMod.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    QvPlatform::Libraries::reset();

    QvPlatform::Libraries::setMissingProc(L"Kernel32.dll", "GetSystemTimePreciseAsFileTime");
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    ASSERT_NE(kernel, nullptr);
    EXPECT_EQ(GetProcAddress(kernel, "GetSystemTimePreciseAsFileTime"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_NE(GetProcAddress(kernel, "GetSystemTimeAsFileTime"), nullptr) << "only the named entry point";

    QvPlatform::Libraries::mapName(L"hhctrl.ocx", QvTesting::binDir() + "/qvtestmod.dll");
    HMODULE help = LoadLibraryW(L"hhctrl.ocx");
    ASSERT_NE(help, nullptr);
    EXPECT_NE(GetProcAddress(help, "qvTestAnswer"), nullptr);
    FreeLibrary(help);
}

} // namespace
