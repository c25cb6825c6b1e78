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

// The shown balloon drawn through the GDI stand-in: the icon file's own pixels at the left, the
// title and the message as text; the picture is kept for a person to look at.
TEST_F(TrayNote, TheShownBalloonIsDrawnWithItsIconTitleAndMessage) {
    // Top half red, bottom half blue, the left column see-through.
    QvTesting::writeWindowsFile(kIcon,
                                QvTesting::paintedIconFile({32, 16}, [](int x, int y, int n) -> uint32_t {
                                    return x == 0 ? 0u : y < n / 2 ? 0xFFFF0000u : 0xFF0000FFu;
                                }));
    ASSERT_EQ(run(arguments(
                  L"Driver installed",
                  L"The printer is ready. Its driver was installed and the printer can be used now.", kIcon)),
              0u);
    const auto balloon = QvPlatform::Shell::shownBalloon();
    ASSERT_TRUE(balloon);
    EXPECT_EQ(balloon->iconWidth, 16);
    const QvPlatform::Gdi::Picture picture = QvPlatform::Shell::drawBalloon(*balloon);
    ASSERT_EQ(picture.width, 360);
    ASSERT_GE(picture.height, 56);
    const uint32_t background = picture.at(200, picture.height - 4);
    EXPECT_EQ(picture.at(12 + 10, 12 + 4), 0xFF0000u);
    EXPECT_EQ(picture.at(12 + 10, 12 + 28), 0x0000FFu);
    EXPECT_EQ(picture.at(12, 12 + 4), background) << "the see-through column";
    EXPECT_EQ(picture.at(0, 0), 0x767676u) << "the border";
    auto inked = [&](int top, int bottom) {
        size_t dark = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 56; x < picture.width - 1; ++x)
                dark += (picture.at(x, y) & 0xFF) < 0x60;
        return dark;
    };
    EXPECT_GT(inked(12, 30), 20u) << "the title";
    EXPECT_GT(inked(32, picture.height - 1), 40u) << "the message";
    EXPECT_GT(picture.height, 12 + 20 + 2 * 15) << "a long message takes more than one line";
    const std::filesystem::path folder =
        std::filesystem::path(QvTesting::binDir()).parent_path() / "pictures" / "traynote";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(QvPlatform::Gdi::savePng(picture, (folder / "balloon.png").string()));

    // Without the icon file's pixels the balloon has no icon, and none is shown after a removal.
    QvPlatform::Shell::reset();
    ASSERT_EQ(run(arguments(L"t", L"m", L"C:\\Installer\\absent.ico")), 0u);
    const QvPlatform::Gdi::Picture plain = QvPlatform::Shell::drawBalloon(*QvPlatform::Shell::shownBalloon());
    EXPECT_EQ(plain.at(12 + 10, 12 + 4), plain.at(200, plain.height - 4));
    QvPlatform::Shell::reset();
    ASSERT_EQ(run(arguments(L"t", L"m", kIcon), "6.2"), 0u);
    EXPECT_FALSE(QvPlatform::Shell::shownBalloon());
}

// Icon images decode by their bit depth, with the mask; ones that do not hold together give none.
TEST(IconEntryPixels, DecodesEachDepthAndRefusesWhatDoesNotHoldTogether) {
    const std::string painted = QvTesting::paintedIconFile(
        {4}, [](int x, int y, int) -> uint32_t { return 0xFF000000u | static_cast<uint32_t>(x * 16 + y); });
    auto entry = QvPlatform::Shell::chooseIconEntry(painted, 4, 4);
    ASSERT_TRUE(entry);
    int w = 0, h = 0;
    auto pixels = QvPlatform::Shell::iconEntryPixels(painted, *entry, w, h);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 4);
    EXPECT_EQ((*pixels)[1 * 4 + 2], 0xFF000021u) << "x 2, y 1: rows are stored bottom up";

    // A 1-bit image of 8 x 2: the palette black and white, a mask hiding the first column.
    std::string image;
    QvTesting::putLittle(image, 40, 4);
    QvTesting::putLittle(image, 8, 4);
    QvTesting::putLittle(image, 4, 4);
    QvTesting::putLittle(image, 1, 2);
    QvTesting::putLittle(image, 1, 2);
    image.append(24, '\0');
    QvTesting::putLittle(image, 0x000000, 4);
    QvTesting::putLittle(image, 0xFFFFFF, 4);
    image += std::string("\x0F\0\0\0", 4); // bottom row: the right half white
    image += std::string("\xF0\0\0\0", 4); // top row: the left half white
    image += std::string("\x80\0\0\0", 4); // masks: the first column hidden
    image += std::string("\x80\0\0\0", 4);
    std::string file;
    QvTesting::putLittle(file, 0, 2);
    QvTesting::putLittle(file, 1, 2);
    QvTesting::putLittle(file, 1, 2);
    file += std::string("\x08\x02\0\0", 4);
    QvTesting::putLittle(file, 1, 2);
    QvTesting::putLittle(file, 1, 2);
    QvTesting::putLittle(file, static_cast<uint32_t>(image.size()), 4);
    QvTesting::putLittle(file, 22, 4);
    file += image;
    entry = QvPlatform::Shell::chooseIconEntry(file, 0, 0);
    ASSERT_TRUE(entry);
    pixels = QvPlatform::Shell::iconEntryPixels(file, *entry, w, h);
    ASSERT_TRUE(pixels);
    EXPECT_EQ((std::vector<uint32_t>(pixels->begin(), pixels->begin() + 8)),
              (std::vector<uint32_t>{0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000,
                                     0xFF000000, 0xFF000000}));
    EXPECT_EQ((*pixels)[8 + 7], 0xFFFFFFFFu);

    const struct {
        const char* what;
        size_t at;
        std::string bytes;
    } spoiled[] = {{"a PNG image", 22, "\x89PNG"},
                   {"a compressed image", 22 + 16, std::string("\x01", 1)},
                   {"an unknown depth", 22 + 14, std::string("\x03", 1)},
                   {"a width past 256", 22 + 5, std::string("\x10", 1)}};
    for (const auto& s : spoiled) {
        std::string bad = file;
        bad.replace(s.at, s.bytes.size(), s.bytes);
        auto e = QvPlatform::Shell::chooseIconEntry(bad, 0, 0);
        ASSERT_TRUE(e) << s.what;
        EXPECT_FALSE(QvPlatform::Shell::iconEntryPixels(bad, *e, w, h)) << s.what;
    }
    std::string cut = file.substr(0, file.size() - 4); // the mask cut short
    auto e = QvPlatform::Shell::chooseIconEntry(cut, 0, 0);
    EXPECT_FALSE(e && QvPlatform::Shell::iconEntryPixels(cut, *e, w, h));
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
