// The HTML Help stand-in as callers meet it: loaded by name, one help window per existing file,
// every call recorded, all windows closed at once.
#include "testing/UiTest.h"

#include "htmlhelp.h"
#include "qvplatform/HtmlHelp.h"
#include "qvplatform/Paths.h"

#include <filesystem>
#include <fstream>

namespace HtmlHelp = QvPlatform::HtmlHelp;

namespace {

class HtmlHelpTest : public QvTesting::UiTest {
protected:
    // The base class is set up first, then the records of help calls are cleared so that the
    // counts in a test start from zero. The help function is looked up by name in the loaded
    // library, so its pointer may be used only until TearDown frees that library.
    void SetUp() override {
        UiTest::SetUp();
        HtmlHelp::reset();
        library = LoadLibraryW(L"hhctrl.ocx");
        ASSERT_NE(library, nullptr);
        help = reinterpret_cast<PFN_HTMLHELPW>(GetProcAddress(library, "HtmlHelpW"));
        ASSERT_NE(help, nullptr);
    }
    void TearDown() override {
        FreeLibrary(library);
        UiTest::TearDown();
    }
    // Creates a small file at the host's equivalent of a Windows path, with its folders, and
    // returns the Windows path for passing on to the help call.
    static std::wstring makeFile(const std::wstring& path) {
        std::string host = QvPlatform::Paths::toHost(path);
        std::filesystem::create_directories(std::filesystem::path(host).parent_path());
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement.
        std::ofstream(host) << "ITSF";
        return path;
    }

    HMODULE library = nullptr;
    PFN_HTMLHELPW help = nullptr;
};

TEST_F(HtmlHelpTest, EachExistingFileGetsOneWindowAndCloseAllClosesThemAll) {
    std::wstring a = makeFile(L"C:\\help\\a.chm"), b = makeFile(L"C:\\help\\b.chm");
    HWND desktop = GetDesktopWindow();
    HWND first = help(desktop, a.c_str(), HH_DISPLAY_TOPIC, 0);
    ASSERT_NE(first, nullptr);
    // The path differs from the first in case alone and must find the same window.
    EXPECT_EQ(help(desktop, L"C:\\HELP\\A.CHM", HH_DISPLAY_TOPIC, 0), first);
    HWND second = help(desktop, b.c_str(), HH_DISPLAY_TOPIC, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(help(desktop, L"C:\\help\\missing.chm", HH_DISPLAY_TOPIC, 0), nullptr);
    // Asking for a context in a file that is already open reuses its window and leaves 26 as that
    // window's context.
    EXPECT_EQ(help(first, a.c_str(), HH_HELP_CONTEXT, 26), first);
    EXPECT_EQ(HtmlHelp::contextOf(first), 26u);
    EXPECT_EQ(HtmlHelp::fileOf(second), b);
    EXPECT_TRUE(IsWindowVisible(first));

    EXPECT_EQ(help(nullptr, nullptr, HH_CLOSE_ALL, 0), nullptr);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(IsWindow(second));
    auto calls = HtmlHelp::calls();
    // The count takes in the call for the missing file (index 3) and the closing call (index 5),
    // as calls are recorded whether or not they yield a window.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[3].file, L"C:\\help\\missing.chm");
    EXPECT_EQ(calls[4].caller, first);
    EXPECT_EQ(calls[4].command, static_cast<UINT>(HH_HELP_CONTEXT));
    EXPECT_EQ(calls[5].command, static_cast<UINT>(HH_CLOSE_ALL));
}

TEST_F(HtmlHelpTest, SwitchesGiveNoWindowAndCloseWindowsAsTheUserWould) {
    std::wstring a = makeFile(L"C:\\help\\a.chm");
    // While this switch is on, even an existing file yields null, so callers can be tested against
    // help that fails to open.
    HtmlHelp::setNoWindow(true);
    EXPECT_EQ(help(GetDesktopWindow(), a.c_str(), HH_DISPLAY_TOPIC, 0), nullptr);
    HtmlHelp::setNoWindow(false);
    HWND window = help(GetDesktopWindow(), a.c_str(), HH_DISPLAY_TOPIC, 0);
    ASSERT_NE(window, nullptr);
    HtmlHelp::closeByUser();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(HtmlHelp::windows().empty());
}

} // namespace
