#include "qvplatform/Shell.h"
#include "shellapi.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

class NotifyIcon : public ::testing::Test {
protected:
    void SetUp() override { QvPlatform::Shell::reset(); }
    void TearDown() override { QvPlatform::Shell::reset(); }
    NOTIFYICONDATAW record(const wchar_t* title, const wchar_t* text) {
        NOTIFYICONDATAW nid{};
        nid.cbSize = sizeof nid;
        nid.hWnd = reinterpret_cast<HWND>(0x1234);
        nid.uID = 1;
        nid.uFlags = NIF_ICON | NIF_INFO;
        nid.hIcon = LoadIconW(nullptr, IDI_WINLOGO);
        nid.dwInfoFlags = NIIF_WARNING;
        nid.uTimeout = 1000;
        std::wcsncpy(nid.szInfoTitle, title, 63);
        std::wcsncpy(nid.szInfo, text, 255);
        return nid;
    }
};

TEST_F(NotifyIcon, AddModifyAndDeleteFollowTheIconAndEveryCallIsCopied) {
    NOTIFYICONDATAW nid = record(L"first", L"one");
    ASSERT_NE(nid.hIcon, nullptr);
    nid.uVersion = NOTIFYICON_VERSION_4;
    EXPECT_FALSE(Shell_NotifyIconW(NIM_SETVERSION, &nid)) << "no icon yet";
    nid.uTimeout = 1000;
    EXPECT_TRUE(Shell_NotifyIconW(NIM_ADD, &nid));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &nid)) << "the icon exists";

    NOTIFYICONDATAW second = record(L"second", L"two");
    EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &second));
    std::wcscpy(second.szInfo, L"changed after the call");

    auto icons = QvPlatform::Shell::icons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_STREQ(icons[0].szInfoTitle, L"second");
    EXPECT_STREQ(icons[0].szInfo, L"two");

    auto calls = QvPlatform::Shell::notifyCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].message, static_cast<DWORD>(NIM_SETVERSION));
    EXPECT_EQ(calls[1].message, static_cast<DWORD>(NIM_ADD));
    EXPECT_TRUE(calls[1].succeeded);
    EXPECT_EQ(calls[1].data.uTimeout, 1000u);
    EXPECT_EQ(calls[1].data.dwInfoFlags, static_cast<DWORD>(NIIF_WARNING));
    EXPECT_STREQ(calls[3].data.szInfo, L"two");

    EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &nid));
    EXPECT_TRUE(QvPlatform::Shell::icons().empty());
    EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &nid));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &nid));
}

TEST_F(NotifyIcon, AnOlderRecordSizeCopiesOnlyThatMuch) {
    NOTIFYICONDATAW nid = record(L"t", L"x");
    nid.hBalloonIcon = reinterpret_cast<HICON>(0x99);
    nid.cbSize = NOTIFYICONDATAW_V3_SIZE;
    EXPECT_TRUE(Shell_NotifyIconW(NIM_ADD, &nid));
    auto calls = QvPlatform::Shell::notifyCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].data.hBalloonIcon, nullptr);
    EXPECT_STREQ(calls[0].data.szInfoTitle, L"t");
    nid.cbSize = 0;
    EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &nid));
}

TEST(SystemIcons, TheWindowsLogoAndWarningIconsAreSharedHandles) {
    HICON logo = LoadIconW(nullptr, IDI_WINLOGO);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(LoadIconW(nullptr, IDI_WINLOGO), logo);
    EXPECT_NE(LoadIconW(nullptr, IDI_WARNING), logo);
}

} // namespace

TEST(ShellExecute, RecordsEachCallAndStartsNothing) {
    QvPlatform::Shell::reset();
    HINSTANCE result =
        ShellExecuteW(nullptr, L"open", L"http://192.0.2.7:8080/", nullptr, nullptr, SW_SHOWNORMAL);
    EXPECT_GT(reinterpret_cast<intptr_t>(result), 32);
    ShellExecuteW(reinterpret_cast<HWND>(0x10), nullptr, L"notepad.exe", L"a.txt", L"C:\\", SW_HIDE);
    const std::vector<QvPlatform::Shell::ExecuteCall> calls = QvPlatform::Shell::executeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].verb, L"open");
    EXPECT_EQ(calls[0].file, L"http://192.0.2.7:8080/");
    EXPECT_EQ(calls[0].parameters, L"");
    EXPECT_EQ(calls[0].show, SW_SHOWNORMAL);
    EXPECT_EQ(calls[1].owner, reinterpret_cast<HWND>(0x10));
    EXPECT_EQ(calls[1].verb, L"");
    EXPECT_EQ(calls[1].parameters, L"a.txt");
    EXPECT_EQ(calls[1].directory, L"C:\\");
    QvPlatform::Shell::reset();
    EXPECT_TRUE(QvPlatform::Shell::executeCalls().empty());
}
