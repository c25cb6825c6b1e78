/*
 * Drives the notification area, icon loading and ShellExecuteW through their Win32 entry points,
 * then looks at what was recorded through QvPlatform::Shell. The calls and the current icons are
 * kept in state shared by the whole process, so tests that count them reset it before they start
 * and again when they finish. Icon tests write an .ico file to a fixed Windows path and load it
 * back at different sizes. An icon loaded that way is also followed into the notification record,
 * which keeps its file and width.
 */
#include "qvplatform/Shell.h"
#include "shellapi.h"
#include "windows.h"

#include <gtest/gtest.h>

#include "testing/IconFile.h"

#include <cwchar>
#include <string>
#include <utility>

namespace {

// Gives each test an empty call record and icon list, and builds records that share one window and
// id, so that two of them name the same icon unless a GUID tells them apart.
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
        // The title holds 64 characters and the text 256. Copying one fewer leaves the last zero
        // from the initialisation as terminator, even for a longer string.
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
    // uTimeout and uVersion share storage in this structure, so setting the version above
    // overwrote the timeout that is checked below.
    nid.uTimeout = 1000;
    EXPECT_TRUE(Shell_NotifyIconW(NIM_ADD, &nid));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &nid)) << "the icon exists";

    NOTIFYICONDATAW second = record(L"second", L"two");
    EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &second));
    // Changing the caller's buffer now must not show in the icon or in the recorded call, both of
    // which still read "two".
    std::wcscpy(second.szInfo, L"changed after the call");

    auto icons = QvPlatform::Shell::icons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_STREQ(icons[0].szInfoTitle, L"second");
    EXPECT_STREQ(icons[0].szInfo, L"two");

    auto calls = QvPlatform::Shell::notifyCalls();
    // Failed calls are recorded as well: the refused version, the add, the refused second add and
    // the modify, in that order.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].message, static_cast<DWORD>(NIM_SETVERSION));
    EXPECT_EQ(calls[1].message, static_cast<DWORD>(NIM_ADD));
    EXPECT_TRUE(calls[1].succeeded);
    EXPECT_EQ(calls[1].data.uTimeout, 1000u);
    EXPECT_EQ(calls[1].data.dwInfoFlags, static_cast<DWORD>(NIIF_WARNING));
    EXPECT_STREQ(calls[3].data.szInfo, L"two");

    // The first record still names the icon that the second one modified, because window and id
    // are the same.
    EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &nid));
    EXPECT_TRUE(QvPlatform::Shell::icons().empty());
    EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &nid));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &nid));
}

TEST_F(NotifyIcon, AnOlderRecordSizeCopiesOnlyThatMuch) {
    NOTIFYICONDATAW nid = record(L"t", L"x");
    nid.hBalloonIcon = reinterpret_cast<HICON>(0x99);
    // The V3 size ends before hBalloonIcon, so the recorded copy has null there although the
    // caller set it, while the title within that size is kept.
    nid.cbSize = NOTIFYICONDATAW_V3_SIZE;
    EXPECT_TRUE(Shell_NotifyIconW(NIM_ADD, &nid));
    auto calls = QvPlatform::Shell::notifyCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].data.hBalloonIcon, nullptr);
    EXPECT_STREQ(calls[0].data.szInfoTitle, L"t");
    // The icon exists at this point, so it is the size of zero that makes the call fail.
    nid.cbSize = 0;
    EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &nid));
}

TEST_F(NotifyIcon, UnderTheGuidFlagTheGuidNamesTheIconWhateverItsWindowAndId) {
    const GUID first{0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
    const GUID second{0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 9}};
    NOTIFYICONDATAW a = record(L"a", L"one");
    a.uFlags |= NIF_GUID;
    a.guidItem = first;
    // The copy keeps window, id and text, so the last byte of the GUID is the one difference
    // between the two icons.
    NOTIFYICONDATAW b = a;
    b.guidItem = second;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &a));
    EXPECT_TRUE(Shell_NotifyIconW(NIM_ADD, &b)) << "same window and id, another GUID";
    NOTIFYICONDATAW plain = record(L"p", L"plain");
    EXPECT_TRUE(Shell_NotifyIconW(NIM_ADD, &plain)) << "an icon without a GUID is named apart";

    NOTIFYICONDATAW byGuid{};
    byGuid.cbSize = sizeof byGuid;
    byGuid.uFlags = NIF_GUID;
    byGuid.guidItem = first;
    byGuid.hWnd = reinterpret_cast<HWND>(0x999); // another window: the GUID alone counts
    EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &byGuid));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &byGuid));
    auto icons = QvPlatform::Shell::icons();
    // The remaining icons stay in the order they were added. Both GUID icons carry the text "one",
    // so the GUID's last byte, 9, shows that the second one survived.
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_STREQ(icons[0].szInfo, L"one");
    EXPECT_EQ(icons[0].guidItem.Data4[7], 9);
    EXPECT_STREQ(icons[1].szInfo, L"plain");
}

// The path is the same each time, so a later call replaces the icon file that an earlier one
// wrote.
std::wstring writeIcon(const std::string& bytes) {
    const std::wstring path = L"C:\\Icons\\app.ico";
    QvTesting::writeWindowsFile(path, bytes);
    return path;
}

TEST(IconFiles, TheEntryNearestTheAskedSizeIsLoadedAndTheNotificationAreaRecordsIt) {
    QvPlatform::Shell::reset();
    const std::wstring path = writeIcon(QvTesting::iconFile({{32, 32}, {16, 16}, {0, 0}, {48, 48}}));
    // Each case gives the size asked and the width expected. A directory entry of 0 stands for
    // 256, which is nearest to 300. Asking for 20 takes 16, 4 away, rather than 32, 12 away; 40 is
    // 8 away from both 32 and 48 and gets 32. A size of 0 gives 32 with or without LR_DEFAULTSIZE.
    struct Case {
        int cx, cy;
        UINT flags;
        int width;
    } cases[] = {
        {16, 16, 0, 16}, {20, 20, 0, 16}, {40, 40, 0, 32}, {300, 300, 0, 256}, {0, 0, LR_DEFAULTSIZE, 32},
        {0, 0, 0, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cx);
        HICON icon = static_cast<HICON>(
            LoadImageW(nullptr, path.c_str(), IMAGE_ICON, c.cx, c.cy, LR_LOADFROMFILE | c.flags));
        ASSERT_NE(icon, nullptr);
        auto image = QvPlatform::Shell::iconImage(icon);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.width);
        EXPECT_EQ(image->file, L"C:\\Icons\\app.ico");
        EXPECT_TRUE(DestroyIcon(icon));
        // Once destroyed, the handle names no image, and destroying it a second time fails.
        EXPECT_FALSE(QvPlatform::Shell::iconImage(icon));
        EXPECT_FALSE(DestroyIcon(icon));
    }

    // The system's small icon size selects the 16 pixel entry, which the recorded call reports as
    // its width.
    HICON small =
        static_cast<HICON>(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), LR_LOADFROMFILE));
    NOTIFYICONDATAW nid{};
    nid.cbSize = sizeof nid;
    nid.uFlags = NIF_ICON;
    nid.hIcon = small;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &nid));
    auto calls = QvPlatform::Shell::notifyCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].iconFile, L"C:\\Icons\\app.ico");
    EXPECT_EQ(calls[0].iconWidth, 16);
    DestroyIcon(small);
    QvPlatform::Shell::reset();
}

TEST(IconFiles, AMissingFileOrADirectoryThatDoesNotHoldTogetherGivesNoIcon) {
    EXPECT_EQ(LoadImageW(nullptr, L"C:\\Icons\\absent.ico", IMAGE_ICON, 16, 16, LR_LOADFROMFILE), nullptr);
    const std::string good = QvTesting::iconFile({{16, 16}, {32, 32}});
    // Damages one byte of a good file. The header takes 6 bytes: reserved word, type at 2 and
    // count at 4. Entries of 16 bytes follow, each with its image's size at 8 and its offset at
    // 12.
    auto changed = [&](size_t at, char value) {
        std::string bytes = good;
        bytes[at] = value;
        return bytes;
    };
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, 6)},
        {"reserved word set", changed(0, 1)},
        {"a cursor file", changed(2, 2)},
        {"no entries", changed(4, 0)},
        {"directory cut", good.substr(0, 6 + 16 + 8)},
        {"last image cut", good.substr(0, good.size() - 1)},
        {"image of no bytes", changed(6 + 8, 0)},
        {"image inside the directory", changed(6 + 12, 6)},
        {"offset past the file", changed(6 + 16 + 15, 0x40)},
    };
    // The directory cut at 30 bytes ends halfway through the second entry, and byte 37 is the top
    // byte of the second entry's offset. The first entry matches the size asked in both cases, yet
    // the whole file is refused.
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const std::wstring path = writeIcon(bytes);
        EXPECT_EQ(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE), nullptr);
    }
    // The undamaged bytes load from the same path, so the refusals above came from the damage and
    // not from the setup.
    const std::wstring path = writeIcon(good);
    EXPECT_NE(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 16, 16, 0), nullptr) << "resources are not there";
}

// Loading a system icon twice gives the same handle, so these icons are not destroyed after use.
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
    // ShellExecuteW reports success as a value above 32 cast to an instance handle; it is no real
    // module.
    EXPECT_GT(reinterpret_cast<intptr_t>(result), 32);
    ShellExecuteW(reinterpret_cast<HWND>(0x10), nullptr, L"notepad.exe", L"a.txt", L"C:\\", SW_HIDE);
    const std::vector<QvPlatform::Shell::ExecuteCall> calls = QvPlatform::Shell::executeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].verb, L"open");
    EXPECT_EQ(calls[0].file, L"http://192.0.2.7:8080/");
    EXPECT_EQ(calls[0].parameters, L"");
    EXPECT_EQ(calls[0].show, SW_SHOWNORMAL);
    EXPECT_EQ(calls[1].owner, reinterpret_cast<HWND>(0x10));
    // The null verb is recorded as an empty string, as were the null parameters of the first call.
    EXPECT_EQ(calls[1].verb, L"");
    EXPECT_EQ(calls[1].parameters, L"a.txt");
    EXPECT_EQ(calls[1].directory, L"C:\\");
    QvPlatform::Shell::reset();
    EXPECT_TRUE(QvPlatform::Shell::executeCalls().empty());
}
