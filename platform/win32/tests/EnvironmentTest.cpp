#include "qvplatform.h"
#include "windows.h"

#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The value, or "<unset>".
std::wstring get(const wchar_t* name) {
    wchar_t buffer[512];
    SetLastError(12345);
    DWORD n = GetEnvironmentVariableW(name, buffer, 512);
    if (n == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND)
        return L"<unset>";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    return std::wstring(buffer, n);
}

std::wstring tempPath() {
    wchar_t buffer[MAX_PATH];
    DWORD n = GetTempPathW(MAX_PATH, buffer);
    return std::wstring(buffer, n);
}

TEST(Environment, KnownFoldersLieOnDriveCAndExistOnceRead) {
    EXPECT_EQ(get(L"USERPROFILE"), L"C:\\Users\\user");
    EXPECT_EQ(get(L"userprofile"), L"C:\\Users\\user") << "names compare without case";
    EXPECT_EQ(get(L"APPDATA"), L"C:\\Users\\user\\AppData\\Roaming");
    EXPECT_EQ(get(L"LOCALAPPDATA"), L"C:\\Users\\user\\AppData\\Local");
    EXPECT_EQ(get(L"ProgramData"), L"C:\\ProgramData");
    EXPECT_EQ(get(L"TMP"), L"C:\\Users\\user\\AppData\\Local\\Temp");
    EXPECT_EQ(get(L"TEMP"), L"C:\\Users\\user\\AppData\\Local\\Temp");
    EXPECT_TRUE(
        std::filesystem::is_directory(QvTesting::currentRoot() + "/drive_c/Users/user/AppData/Roaming"));
    EXPECT_EQ(tempPath(), L"C:\\Users\\user\\AppData\\Local\\Temp\\");
}

TEST(Environment, UnsetAndEmptyAreToldApartAndTheTempFolderFallsBack) {
    EXPECT_TRUE(SetEnvironmentVariableW(L"TMP", L""));
    EXPECT_EQ(get(L"TMP"), L"");
    EXPECT_TRUE(SetEnvironmentVariableW(L"TMP", nullptr));
    EXPECT_EQ(get(L"TMP"), L"<unset>");
    EXPECT_TRUE(SetEnvironmentVariableW(L"TEMP", L"C:\\T2"));
    EXPECT_EQ(tempPath(), L"C:\\T2\\") << "TEMP when TMP is unset";
    EXPECT_TRUE(std::filesystem::is_directory(QvTesting::currentRoot() + "/drive_c/T2"));
    SetEnvironmentVariableW(L"TEMP", L"");
    EXPECT_EQ(tempPath(), L"C:\\Users\\user\\") << "then USERPROFILE";
    SetEnvironmentVariableW(L"USERPROFILE", nullptr);
    EXPECT_EQ(tempPath(), L"C:\\Windows\\");

    wchar_t small[4];
    SetEnvironmentVariableW(L"Qv_Long", L"abcdef");
    EXPECT_EQ(GetEnvironmentVariableW(L"QV_LONG", small, 4), 7u) << "the size needed, with the terminator";
    EXPECT_FALSE(SetEnvironmentVariableW(L"A=B", L"x"));
    QvPlatform::Environment::reset();
    EXPECT_EQ(get(L"TMP"), L"C:\\Users\\user\\AppData\\Local\\Temp");
    EXPECT_EQ(get(L"QV_LONG"), L"<unset>");
    EXPECT_EQ(QvPlatform::Environment::defaultValue(L"userprofile"), L"C:\\Users\\user");
}

} // namespace
