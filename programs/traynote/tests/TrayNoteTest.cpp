#include "TrayBalloon.h"

#include "qvplatform/Identity.h"
#include "qvplatform/Shell.h"
#include "shellapi.h"
#include "testing/IconFile.h"
#include "testing/PlatformRoot.h"
#include "testing/WindowsProgram.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::wstring kProgram = L"C:\\Installer\\traynote.exe";
const std::wstring kIcon = L"C:\\Installer\\note.ico";
const std::wstring kGuid = L"6B29FC40-CA47-1067-B31D-00DD010662DA";

// Sets an environment variable for a program the test starts, and takes it back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
    ~ScopedVariable() { unsetenv(name_); }

private:
    const char* name_;
};

class TrayNote : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(QvPlatform::Paths::toHost(L"C:\\Installer"));
        std::filesystem::create_symlink(QvTesting::binDir() + "/traynote.exe",
                                        QvPlatform::Paths::toHost(kProgram));
        QvTesting::writeWindowsFile(kIcon, QvTesting::iconFile({{32, 32}, {16, 16}}));
        QvPlatform::Shell::reset();
    }
    void TearDown() override { QvPlatform::Shell::reset(); }

    // Starts the program as the installer utilities do, with its wait cut short.
    DWORD run(const std::wstring& arguments, const char* version = "10.0") {
        ScopedVariable windows("QV_WINDOWS_VERSION", version);
        ScopedVariable scale("QV_TIMEOUT_SCALE", "0.0001");
        return QvTesting::runWindowsProgram(kProgram, arguments);
    }
    static std::wstring quoted(const std::wstring& text) { return L"\"" + text + L"\""; }
    std::wstring arguments(const std::wstring& title, const std::wstring& message, const std::wstring& icon) {
        return quoted(title) + L" " + quoted(message) + L" " + quoted(icon) + L" " + kGuid;
    }
};

TEST_F(TrayNote, TheBalloonIsShownByTheVersionsStepsAndTheIconKeptOrRemoved) {
    struct Case {
        const char* version;
        bool legacy;
        bool removedAtEnd;
    } cases[] = {{"10.0", false, false}, {"6.2", false, true}, {"6.1", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        QvPlatform::Shell::reset();
        ASSERT_EQ(run(arguments(L"Driver installed", L"The printer is ready.", kIcon), c.version), 0u);
        const auto calls = QvPlatform::Shell::notifyCalls();
        std::vector<DWORD> messages;
        for (const auto& call : calls) {
            messages.push_back(call.message);
            EXPECT_EQ(call.data.cbSize, sizeof(NOTIFYICONDATAW));
            EXPECT_EQ(call.data.uID, 0u);
            EXPECT_EQ(call.data.guidItem.Data1, 0x6B29FC40u);
            EXPECT_EQ(call.data.guidItem.Data4[7], 0xDA);
            EXPECT_EQ((call.data.uFlags & NIF_GUID) != 0, c.legacy);
        }
        std::vector<DWORD> expected{NIM_DELETE, NIM_ADD, NIM_SETVERSION, NIM_MODIFY};
        if (c.removedAtEnd)
            expected.push_back(NIM_DELETE);
        ASSERT_EQ(messages, expected);
        EXPECT_FALSE(calls[0].succeeded) << "no icon of an earlier run";
        EXPECT_EQ(calls[1].data.uFlags & ~NIF_GUID, static_cast<UINT>(NIF_ICON | NIF_INFO));
        EXPECT_NE(calls[1].data.hIcon, nullptr);
        EXPECT_EQ(calls[1].iconWidth, 16) << "the small-icon entry";
        EXPECT_EQ(calls[1].iconFile, kIcon);
        EXPECT_EQ(calls[1].data.dwInfoFlags, static_cast<DWORD>(NIIF_NONE));
        EXPECT_EQ(calls[2].data.uVersion, static_cast<UINT>(NOTIFYICON_VERSION_4));
        EXPECT_EQ(calls[3].data.uFlags & ~NIF_GUID, static_cast<UINT>(NIF_INFO));
        EXPECT_EQ(calls[3].data.dwInfoFlags, static_cast<DWORD>(NIIF_INFO));
        EXPECT_STREQ(calls[3].data.szInfoTitle, L"Driver installed");
        EXPECT_STREQ(calls[3].data.szInfo, L"The printer is ready.");
        for (size_t i = 1; i < 4; ++i)
            EXPECT_TRUE(calls[i].succeeded) << i;
        const auto icons = QvPlatform::Shell::icons();
        ASSERT_EQ(icons.size(), c.removedAtEnd ? 0u : 1u);
        if (!icons.empty()) {
            EXPECT_STREQ(icons[0].szInfo, L"The printer is ready.");
        }
    }
}

TEST_F(TrayNote, FewerThanFourArgumentsEndWithCodeOneAndShowNothing) {
    EXPECT_EQ(run(quoted(L"title") + L" " + quoted(L"message") + L" " + quoted(kIcon)), 1u);
    EXPECT_EQ(run(L""), 1u);
    EXPECT_TRUE(QvPlatform::Shell::notifyCalls().empty());
    EXPECT_EQ(run(arguments(L"t", L"m", kIcon) + L" further ignored"), 0u);
    EXPECT_EQ(QvPlatform::Shell::notifyCalls().size(), 4u);
}

TEST_F(TrayNote, LongTextsAreCutToTheirFieldsAndAMissingIconStillShowsTheBalloon) {
    const std::wstring title(70, L'T');
    const std::wstring message(300, L'm');
    ASSERT_EQ(run(arguments(title, message, L"C:\\Installer\\absent.ico")), 0u);
    const auto calls = QvPlatform::Shell::notifyCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].data.hIcon, nullptr);
    EXPECT_TRUE(calls[3].succeeded);
    EXPECT_EQ(std::wstring(calls[3].data.szInfoTitle), title.substr(0, 63));
    EXPECT_EQ(std::wstring(calls[3].data.szInfo), message.substr(0, 255));
}

TEST_F(TrayNote, ATitleIsNeverCutBetweenTheTwoUnitsOfASurrogatePair) {
    const std::wstring clef = L"\xD834\xDD1E";
    const std::wstring title = std::wstring(62, L'a') + clef + L"b";
    ASSERT_EQ(run(arguments(title, L"m", kIcon)), 0u);
    const auto calls = QvPlatform::Shell::notifyCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(std::wstring(calls[3].data.szInfoTitle), std::wstring(62, L'a'));
}

TEST(CutAtCodePoint, CutsAtTheLimitOrBeforeAPairItWouldSplit) {
    const std::wstring pair = L"\xD83D\xDE00";
    struct Case {
        std::wstring text;
        size_t units;
        std::wstring cut;
    } cases[] = {
        {L"abc", 5, L"abc"},
        {L"abcdef", 3, L"abc"},
        {L"ab" + pair, 3, L"ab"},
        {L"ab" + pair, 4, L"ab" + pair},
        {L"a" + pair + L"c", 3, L"a" + pair},
        {pair, 1, L""},
        {L"ab\xDE00"
         L"c",
         3, L"ab\xDE00"}, // a lone low unit is kept as it stands
    };
    for (const Case& c : cases)
        EXPECT_EQ(Qvist::Traynote::cutAtCodePoint(c.text, c.units), c.cut);
}

TEST(TrayBalloonInProcess, TheToasterWindowOwnsTheIconIsNamedWithTheTitleAndIsNeverShown) {
    QvPlatform::Shell::reset();
    ASSERT_EQ(
        Qvist::Traynote::showBalloon((L"traynote.exe \"Update\" \"Done\" C:\\none.ico " + kGuid).c_str()), 0);
    const auto calls = QvPlatform::Shell::notifyCalls();
    ASSERT_EQ(calls.size(), 4u);
    HWND owner = calls[1].data.hWnd;
    ASSERT_NE(owner, nullptr);
    wchar_t text[64];
    EXPECT_EQ(GetClassNameW(owner, text, 64), 7);
    EXPECT_STREQ(text, L"Toaster");
    GetWindowTextW(owner, text, 64);
    EXPECT_STREQ(text, L"Update");
    EXPECT_FALSE(IsWindowVisible(owner));
    DestroyWindow(owner);
    QvPlatform::Shell::reset();
}

} // namespace
