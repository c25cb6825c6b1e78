// Help files: copied out of a plug-in package into a private folder, shown in the HTML Help
// stand-in, moved to topics and closed, with the copy refused when it is not a help file.
#include "core/Exceptions.h"
#include "core/HelpFile.h"
#include "services/Archive.h"
#include "services/URLResolver.h"
#include "ui/components/Toolkit.h"
#include "testing/PlatformRoot.h"
#include "testing/UiTest.h"
#include "testing/ZipBuilder.h"

#include "htmlhelp.h"
#include "qvplatform/Files.h"
#include "qvplatform/HtmlHelp.h"
#include "qvplatform/Libraries.h"
#include "qvplatform/Paths.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using Qvist::File;
using Qvist::SmartPtr;
using Qvist::Util::HelpError;
using Qvist::Util::HelpFile;
namespace HtmlHelp = QvPlatform::HtmlHelp;

namespace {

const std::string kHelpBytes = std::string("ITSF\x03\x00\x00\x00", 8) + std::string(200, '\x5A') + "end";

std::string hostBytes(const File& file) {
    std::ifstream in(QvPlatform::Paths::toHost(file), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class HelpFileTest : public QvTesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        toolkit = new Qvist::XUL::Toolkit(nullptr, true);
        HtmlHelp::reset();
        QvPlatform::Libraries::reset();
        addPackage("plugin", {{"help/guide.chm", kHelpBytes}, {"help/notes.txt", "just text"}});
    }
    void TearDown() override {
        QvPlatform::Files::reset();
        toolkit = nullptr;
        UiTest::TearDown();
    }

    // A chrome package zip registered with the resolver.
    void addPackage(const std::string& name, const std::map<std::string, std::string>& entries) {
        QvTesting::ZipBuilder zip;
        for (const auto& [entry, data] : entries)
            zip.add(entry, data);
        std::wstring path = L"C:\\packages\\" + std::wstring(name.begin(), name.end()) + L".zip";
        std::string host = QvPlatform::Paths::toHost(path);
        std::filesystem::create_directories(std::filesystem::path(host).parent_path());
        std::ofstream(host, std::ios::binary) << zip.build();
        SmartPtr<Qvist::Services::Library> archive(new Qvist::Services::Archive(File(path)));
        archive->load();
        toolkit->getURLResolver().registerChromeLibrary(std::wstring(name.begin(), name.end()), archive);
    }

    SmartPtr<HelpFile> make(const std::wstring& url = L"chrome://plugin/content/help/guide.chm") {
        return SmartPtr<HelpFile>(new HelpFile(toolkit, url));
    }

    // Files left in the temporary folder's tree.
    static size_t filesUnder(const std::wstring& folder) {
        size_t n = 0;
        std::string host = QvPlatform::Paths::toHost(folder);
        if (std::filesystem::exists(host))
            for (auto& e : std::filesystem::recursive_directory_iterator(host))
                n += e.is_regular_file();
        return n;
    }
    static std::wstring tempFolder() {
        wchar_t buffer[MAX_PATH + 1];
        return std::wstring(buffer, GetTempPathW(MAX_PATH + 1, buffer));
    }

    template <class F> static std::string helpError(F f) {
        try {
            f();
        } catch (const HelpError& e) {
            return e.msg();
        }
        return "(nothing thrown)";
    }

    SmartPtr<Qvist::XUL::Toolkit> toolkit;
};

TEST_F(HelpFileTest, AHelpFileFromAPackageIsCopiedIntoAPrivateFolderAndShownOnce) {
    auto help = make();
    const File& copy = help->getCopy();
    EXPECT_EQ(hostBytes(copy), kHelpBytes);
    EXPECT_EQ(copy.ext(), L".chm");
    struct stat folder {};
    ASSERT_EQ(stat(QvPlatform::Paths::toHost(copy.path()).c_str(), &folder), 0);
    // Nobody else may read or write in the folder.
    EXPECT_EQ(folder.st_mode & 066, 0u) << std::oct << folder.st_mode;

    help->show();
    auto calls = HtmlHelp::calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caller, GetDesktopWindow());
    EXPECT_EQ(calls[0].file, std::wstring(copy));
    EXPECT_EQ(calls[0].command, static_cast<UINT>(HH_DISPLAY_TOPIC));
    EXPECT_EQ(calls[0].data, 0u);
    ASSERT_EQ(HtmlHelp::windows().size(), 1u);
    HWND window = HtmlHelp::windows()[0];

    // A second show sends nothing new and brings the window forward, shown normally.
    ShowWindow(window, SW_MINIMIZE);
    SetForegroundWindow(GetDesktopWindow());
    help->show();
    EXPECT_EQ(HtmlHelp::calls().size(), 1u);
    EXPECT_EQ(GetForegroundWindow(), window);
    EXPECT_FALSE(IsIconic(window));
    EXPECT_TRUE(IsWindowVisible(window));

    // After the user closed it, show opens it anew.
    HtmlHelp::closeByUser();
    EXPECT_FALSE(IsWindow(window));
    help->show();
    EXPECT_EQ(HtmlHelp::calls().size(), 2u);
    EXPECT_EQ(HtmlHelp::windows().size(), 1u);
}

TEST_F(HelpFileTest, SectionsAreReadAsHexadecimalContextIds) {
    auto help = make();
    help->show();
    HWND window = HtmlHelp::windows()[0];
    // Each section and the context it sends; text that is no number sends nothing.
    struct Case {
        const wchar_t* section;
        bool sent;
        DWORD_PTR context;
    } cases[] = {
        {L"1A", true, 26}, {L"0x1A", true, 26}, {L"10", true, 16}, {L"zz", false, 0}, {L"", false, 0},
    };
    for (const Case& c : cases) {
        size_t before = HtmlHelp::calls().size();
        help->changeSection(c.section);
        auto calls = HtmlHelp::calls();
        ASSERT_EQ(calls.size(), before + (c.sent ? 1 : 0))
            << std::string(c.section, c.section + wcslen(c.section));
        if (!c.sent)
            continue;
        EXPECT_EQ(calls.back().command, static_cast<UINT>(HH_HELP_CONTEXT));
        EXPECT_EQ(calls.back().caller, window);
        EXPECT_EQ(calls.back().file, std::wstring(help->getCopy()));
        EXPECT_EQ(calls.back().data, c.context);
        EXPECT_EQ(HtmlHelp::contextOf(window), c.context);
    }
}

TEST_F(HelpFileTest, ErrorsNameWhatIsMissing) {
    auto help = make();
    EXPECT_EQ(helpError([&] { help->changeSection(L"1"); }), "Help Not Shown");
    EXPECT_EQ(helpError([&] { help->close(); }), "Help Not Shown");

    HtmlHelp::setNoWindow(true);
    EXPECT_EQ(helpError([&] { help->show(); }), "Failed to open help");
    HtmlHelp::setNoWindow(false);

    help->getCopy().remove();
    EXPECT_EQ(helpError([&] { help->show(); }), "No Such File");
    EXPECT_TRUE(HtmlHelp::windows().empty());
}

TEST_F(HelpFileTest, WithoutTheHelpLibraryShowFailsToOpen) {
    // The entry point is bound once per process: this needs a process (ctest runs each test in
    // its own) where the library was never loaded.
    if (GetModuleHandleW(L"hhctrl.ocx"))
        GTEST_SKIP() << "the help library is already loaded in this process";
    QvPlatform::Libraries::setMissing(L"hhctrl.ocx");
    auto help = make();
    EXPECT_EQ(helpError([&] { help->show(); }), "Failed to open help");
}

TEST_F(HelpFileTest, DestroyingTheObjectClosesEveryHelpWindowAndRemovesTheCopy) {
    auto help = make();
    File copy = help->getCopy();
    help->show();
    help = nullptr;
    EXPECT_FALSE(copy.exists());
    EXPECT_FALSE(copy.path().exists());
    EXPECT_EQ(HtmlHelp::calls().back().command, static_cast<UINT>(HH_CLOSE_ALL));
    EXPECT_TRUE(HtmlHelp::windows().empty());
}

TEST_F(HelpFileTest, BytesThatAreNoHelpFileAreRefusedAndLeaveNothing) {
    size_t before = filesUnder(tempFolder());
    EXPECT_EQ(helpError([&] { make(L"chrome://plugin/content/help/notes.txt"); }), "Invalid Help File");
    EXPECT_EQ(filesUnder(tempFolder()), before);
}

TEST_F(HelpFileTest, AShortWriteRemovesThePartialCopy) {
    size_t before = filesUnder(tempFolder());
    QvPlatform::Files::setDiskSpace(16);
    EXPECT_EQ(helpError([&] { make(); }), "Can't Copy Help File");
    QvPlatform::Files::reset();
    EXPECT_EQ(filesUnder(tempFolder()), before);
}

TEST_F(HelpFileTest, ATemporaryFolderThatIsNotAbsoluteFallsBackToTheSystemOne) {
    // Each value of TMP and whether the copy goes below it or below the system's folder.
    struct Case {
        const wchar_t* tmp;
        bool used;
    } cases[] = {{L"relative\\help", false}, {nullptr, false}, {L"C:\\helptmp", true}};
    std::filesystem::create_directories(QvPlatform::Paths::toHost(L"C:\\helptmp"));
    for (const Case& c : cases) {
        SetEnvironmentVariableW(L"TMP", c.tmp);
        auto help = make();
        std::wstring expected = c.used ? std::wstring(c.tmp) + L"\\" : tempFolder();
        EXPECT_EQ(std::wstring(help->getCopy()).rfind(expected, 0), 0u)
            << std::string(expected.begin(), expected.end());
    }
}

} // namespace
