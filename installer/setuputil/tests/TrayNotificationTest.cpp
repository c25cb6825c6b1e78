// DisplayNotification on the installer window's session: the tray program and its icon taken from
// the bootstrapper's temporary folder into the local data folder, the GUID read, and the program
// started with exactly the four values; values that could change its arguments are refused.
#include "installerwindow/QvWindow.h"

#include "tessel/TesselControl.h"
#include "tessel/TesselException.h"
#include "tessel/TesselManager.h"

#include "testing/BusInterfaces.h"
#include "testing/PlatformRoot.h"

#include "qvplatform/Paths.h"
#include "qvplatform/Processes.h"
#include "qvplatform/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using TesselCore::json;
namespace fs = std::filesystem;

const char* const kSession = "setuputil-tray";
const char* const kGuid = "4f2b8a61-0c3d-4e5f-9a7b-1c2d3e4f5a6b";
// Where the program and the icon are expected after a call, written as Windows paths because that
// is the form in which they reach the started program.
const wchar_t* const kProgram = L"C:\\ProgramData\\QvData\\local\\traynote\\traynote.exe";
const wchar_t* const kIcon = L"C:\\ProgramData\\QvData\\local\\traynote\\trayimage.ico";

// A test puts files into the window's bootstrapper folder, calls show(), and reads the started
// process back from QvPlatform::Processes.
class TrayNotification : public ::testing::Test {
protected:
    TesselSession& session = TesselManager::getInstance().session(kSession);
    // Held by pointer so that SetUp() can create it after the reset and TearDown() can destroy it
    // before the next one.
    std::unique_ptr<QvWindow> window;
    std::string bootstrapper; // host folder

    void SetUp() override {
        TesselControl::reset();
        QvPlatform::Processes::clear();
        TesselManager::getInstance().loadModule("setuputil");
        window = std::make_unique<QvWindow>(kSession, "INSTALLER", "install");
        // The window gives its folder as UTF-8 text; it is widened and mapped to the host path
        // that the stream and filesystem calls need.
        bootstrapper = QvPlatform::Paths::toHost(QvPlatform::fromUtf8(window->bootstrapperFolder()));
        QvTesting::addInterfaces(
            kSession,
            {{"URLResolver", "RESOLVER"}, {"TesselSystem", "SYSTEM"}, {"TessMod_InstallerUtils", "UTILS"}});
    }
    void TearDown() override {
        // The window works on the session, so it goes before the bus is reset.
        window.reset();
        TesselControl::reset();
        QvPlatform::Processes::clear();
    }

    void put(const std::string& name, const std::string& bytes) {
        std::ofstream(bootstrapper + "/" + name, std::ios::binary) << bytes;
    }
    // /bin/true ends at once with success, so a start works and leaves nothing running. copy_file
    // throws if the target exists, so call this once per test unless the program has been moved
    // away.
    void putProgram() { fs::copy_file("/bin/true", bootstrapper + "/traynote.exe"); }
    json show(const std::string& title, const std::string& message) {
        return session.jCall("UTILS.DisplayNotification", title, message);
    }
    static std::vector<std::wstring> lastArguments() {
        auto started = QvPlatform::Processes::started();
        // An empty list when nothing was started makes a comparison fail plainly; calling back()
        // on an empty vector would be undefined.
        return started.empty() ? std::vector<std::wstring>() : started.back().arguments;
    }
    std::string local(const std::wstring& windowsPath) { return QvPlatform::Paths::toHost(windowsPath); }
};

TEST_F(TrayNotification, TheProgramStartsWithTheTitleTheMessageTheIconAndTheGuid) {
    put(QvWindow::kTitleIcon, "icon bytes");
    // The line end is part of the file but must not appear in the argument.
    put("NotificationGUID.txt", std::string(kGuid) + "\r\n");
    putProgram();
    // The message has blanks and ends in a backslash. On a Windows command line a backslash before
    // the closing quote escapes it, so this text checks that the argument still arrives whole and
    // separate.
    EXPECT_EQ(show("Installed", "The driver is ready, C:\\path\\"), json(true));

    auto started = QvPlatform::Processes::started();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(started[0].spawned);
    EXPECT_EQ(started[0].application, kProgram);
    // The first argument is the program's own path; the title, the message, the icon and the GUID
    // follow.
    EXPECT_EQ(started[0].arguments,
              (std::vector<std::wstring>{kProgram, L"Installed", L"The driver is ready, C:\\path\\", kIcon,
                                         QvPlatform::fromUtf8(kGuid)}));
    std::ifstream icon(local(kIcon), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(icon), {}), "icon bytes");
    EXPECT_TRUE(fs::exists(bootstrapper + "/" + QvWindow::kTitleIcon)) << "the icon is copied";
    EXPECT_FALSE(fs::exists(bootstrapper + "/traynote.exe")) << "the program is moved";
    EXPECT_TRUE(fs::exists(local(kProgram)));

    // A second call finds the moved program.
    EXPECT_EQ(show("Again", "b"), json(true));
    // The bootstrapper folder no longer holds the program, so this start shows that the copy in
    // the local folder is enough.
    EXPECT_EQ(lastArguments(),
              (std::vector<std::wstring>{kProgram, L"Again", L"b", kIcon, QvPlatform::fromUtf8(kGuid)}));
}

TEST_F(TrayNotification, MissingFilesGiveEmptyValuesAndTheGuidLosesItsBlanks) {
    putProgram();
    EXPECT_EQ(show("t", "m"), json(true));
    // Missing values stay as empty arguments, so the count remains five and the icon and the GUID
    // keep their positions.
    EXPECT_EQ(lastArguments(), (std::vector<std::wstring>{kProgram, L"t", L"m", L"", L""}));
    for (const std::string& text : {"  " + std::string(kGuid) + "  ", std::string(kGuid) + "\n",
                                    "\r\n" + std::string(kGuid) + " \r\n"}) {
        // Each write replaces the file's content, and the new text must show in the next start:
        // the GUID is read on every call.
        put("NotificationGUID.txt", text);
        show("t", "m");
        EXPECT_EQ(lastArguments().back(), QvPlatform::fromUtf8(kGuid)) << text;
    }
}

TEST_F(TrayNotification, WithoutAProgramNothingStarts) {
    put(QvWindow::kTitleIcon, "icon bytes");
    // A missing program is not an error to the caller: the answer is still true.
    EXPECT_EQ(show("t", "m"), json(true));
    EXPECT_TRUE(QvPlatform::Processes::started().empty());
}

TEST_F(TrayNotification, AValueThatWouldChangeTheArgumentsIsRefusedAndStartsNothing) {
    put(QvWindow::kTitleIcon, "icon bytes");
    putProgram();
    // The first message would close its quotes and add two arguments of its own. The others put a
    // quote in the title, a line feed in the message and a tab in the title, so both values are
    // checked.
    const std::pair<const char*, const char*> cases[] = {
        {"t", "a \" \"second\" \"third"}, {"a\"b", "m"}, {"t", "line\nbreak"}, {"tab\t", "m"}};
    for (const auto& [title, message] : cases) {
        try {
            show(title, message);
            ADD_FAILURE() << title << " / " << message;
        } catch (const TesselException& e) {
            EXPECT_NE(std::string(e.what()).find("DisplayNotification"), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(QvPlatform::Processes::started().empty());
    // The program still in place and the icon not copied show that the values are checked before
    // any file is touched.
    EXPECT_TRUE(fs::exists(bootstrapper + "/traynote.exe")) << "nothing was done";
    EXPECT_FALSE(fs::exists(local(kIcon)));
}

} // namespace
