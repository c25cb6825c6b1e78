// Which application prints, as one table over the stand-in's process table, print execution
// data and windows of other processes.
#include "pwdutils/SystemInfo.h"

#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"

#include <qvplatform/Libraries.h>
#include <qvplatform/Processes.h>
#include <qvplatform/Spooler.h>
#include <qvplatform/Windows.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

using namespace Qvist;
namespace P = QvPlatform;

namespace {

constexpr uint32_t kApp = 4242, kPrintHost = 5151, kLocked = 6161;
constexpr uint32_t kAppThread = 77, kHostThread = 88;
const std::wstring kAppImage = L"\\Device\\HarddiskVolume3\\Program Files\\Report\\report.exe";
const std::wstring kHostImage = L"\\Device\\HarddiskVolume3\\Windows\\System32\\SPLWOW64.EXE";

uint32_t own() {
    return static_cast<uint32_t>(getpid());
}

class ProcessInfo : public ::testing::Test {
protected:
    void SetUp() override {
        SpoolSSWrapper::getInstance(); // the spooler client is loaded, as in every driver process
        arrange();
    }
    void TearDown() override { clear(); }

public:
    // Three other processes: the application, the 32-bit print host and one that may not be opened.
    void arrange() {
        P::Windows::reset();
        P::Processes::addProcess({kApp, 1000, kAppImage});
        P::Processes::addProcess({kPrintHost, 600, kHostImage});
        P::Processes::addProcess({kLocked, 1, L"\\Device\\HarddiskVolume3\\Windows\\lsass.exe", false});
    }
    void clear() {
        for (HWND window : windows_)
            DestroyWindow(window);
        windows_.clear();
        P::Windows::reset();
        P::Spooler::resetExecutionData();
        P::Libraries::reset();
        P::Processes::clearProcesses();
    }

    // The print host's foreground window holding a child of the application the user prints from
    // and one of the host's own.
    void applicationBehindForeground() {
        HWND top = window(nullptr, WS_OVERLAPPEDWINDOW, kPrintHost, kHostThread);
        window(top, WS_CHILD, kApp, kAppThread);
        window(top, WS_CHILD, kPrintHost, kHostThread);
        SetForegroundWindow(top);
    }

    HWND window(HWND parent, DWORD style, uint32_t process, uint32_t thread) {
        HWND made =
            CreateWindowExW(0, L"STATIC", L"", style, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
        P::Windows::setWindowOwner(made, process, thread);
        if (!parent)
            windows_.push_back(made);
        return made;
    }

private:
    std::vector<HWND> windows_;
};

TEST_F(ProcessInfo, ThePrintingApplicationComesFromTheExecutionDataTheNativeLayerAndTheForegroundWindow) {
    const std::wstring ownImage = getCurrentAppProcessName();
    const std::string ownId = std::to_string(own());
    struct Case {
        const char* name;
        std::function<void(ProcessInfo&)> arrange;
        std::wstring image;
        std::string uniqueId;
        int32_t appId;
    };
    const Case cases[] = {
        // The 32-bit print host names no application: the one behind the foreground window.
        {"print host without an id",
         [](ProcessInfo& t) {
             P::Spooler::setExecutionData(PRINT_EXECUTION_CONTEXT_WOW64, 0);
             t.applicationBehindForeground();
         },
         kAppImage, ownId + "." + std::to_string(kHostThread), 0},
        {"execution data naming the application",
         [](ProcessInfo&) { P::Spooler::setExecutionData(PRINT_EXECUTION_CONTEXT_APPLICATION, kApp); },
         kAppImage, "4242.0", 4242},
        {"the application's own context without an id",
         [](ProcessInfo&) { P::Spooler::setExecutionData(PRINT_EXECUTION_CONTEXT_APPLICATION, 0); }, ownImage,
         ownId + ".0", 0},
        {"no execution data and no foreground window",
         [](ProcessInfo&) { P::Libraries::setMissingProc(L"winspool.drv", "GetPrintExecutionData"); },
         ownImage, ownId + ".0", 0},
        {"execution data that fails",
         [](ProcessInfo&) { P::Spooler::failExecutionData(ERROR_NOT_SUPPORTED); }, ownImage, ownId + ".0", 0},
        // Without execution data, a process that is the print host itself asks the foreground.
        {"no execution data inside the print host",
         [](ProcessInfo& t) {
             P::Libraries::setMissingProc(L"winspool.drv", "GetPrintExecutionData");
             P::Processes::addProcess({own(), 600, kHostImage});
             t.applicationBehindForeground();
         },
         kAppImage, ownId + "." + std::to_string(kHostThread), 0},
        {"an application whose process may not be opened",
         [](ProcessInfo&) { P::Spooler::setExecutionData(PRINT_EXECUTION_CONTEXT_APPLICATION, kLocked); },
         L"", std::to_string(kLocked) + ".0", static_cast<int32_t>(kLocked)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(*this);
        EXPECT_EQ(getCurrentAppProcessName(), c.image);
        EXPECT_EQ(getUniqueFileID(), c.uniqueId);
        EXPECT_EQ(GetAppProcessID(), c.appId);
        clear();
        arrange();
    }
    EXPECT_NE(ownImage.find(L"\\Device\\HarddiskVolume"), std::wstring::npos) << narrow(ownImage);
}

TEST_F(ProcessInfo, TheAnsiNameIsTheWholePathInTheCodePage) {
    P::Spooler::setExecutionData(PRINT_EXECUTION_CONTEXT_APPLICATION, kApp);
    EXPECT_EQ(getAppProcessName(), "\\Device\\HarddiskVolume3\\Program Files\\Report\\report.exe");
    P::Spooler::setExecutionData(PRINT_EXECUTION_CONTEXT_APPLICATION, kLocked);
    EXPECT_EQ(getAppProcessName(), "");
}

TEST_F(ProcessInfo, AnImagePathLongerThanTheUsualBufferIsReadWhole) {
    std::wstring path = L"\\Device\\HarddiskVolume3\\";
    while (path.size() < 392)
        path += L"deep\\";
    path += L"app.exe";
    path.resize(400, L'x');
    ASSERT_EQ(path.size(), 400u);
    P::Processes::addProcess({kApp, 1000, path});
    P::Spooler::setExecutionData(PRINT_EXECUTION_CONTEXT_APPLICATION, kApp);
    EXPECT_EQ(getCurrentAppProcessName(), path);
}

TEST_F(ProcessInfo, TheParentIsTheInheritedFromIdOrAllBitsSet) {
    EXPECT_EQ(GetParentProcessID(kApp), 1000u);
    EXPECT_EQ(GetParentProcessID(own()), static_cast<uint32_t>(getppid()));
    EXPECT_EQ(GetParentProcessID(999999), 0xFFFFFFFFu);
    EXPECT_EQ(GetParentProcessID(kLocked), 0xFFFFFFFFu);
    // Without the native layer nothing can be asked.
    P::Libraries::setMissing(L"ntdll");
    EXPECT_EQ(GetParentProcessID(kApp), 0xFFFFFFFFu);
    P::Spooler::setExecutionData(PRINT_EXECUTION_CONTEXT_APPLICATION, kApp);
    EXPECT_EQ(getCurrentAppProcessName(), L"");
}

} // namespace
