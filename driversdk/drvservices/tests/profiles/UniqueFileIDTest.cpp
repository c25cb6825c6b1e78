// The id of an application's own files: the client process from the print system's execution
// data, or else this process and the thread of the top-level window above the foreground one.
#include "profiles/UniqueFileID.h"

#include "qvplatform/Spooler.h"
#include "qvplatform/Windows.h"
#include "testing/SpoolerFixture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using namespace Qvist;

namespace {

class UniqueFileID : public QvTesting::SpoolerFixture {
protected:
    void TearDown() override {
        QvPlatform::Spooler::setExecutionData(std::nullopt);
        QvPlatform::Windows::reset();
        SpoolerFixture::TearDown();
    }
    static std::string process() { return std::to_string(GetCurrentProcessId()); }
};

TEST_F(UniqueFileID, IsTheClientApplicationsProcessWhenThePrintSystemTellsIt) {
    QvPlatform::Spooler::setExecutionData(
        PRINT_EXECUTION_DATA{PRINT_EXECUTION_CONTEXT_SPOOLER_ISOLATION_HOST, 4242});
    EXPECT_EQ(getUniqueFileID(), "4242.0");
}

TEST_F(UniqueFileID, IsThisProcessAndTheForegroundWindowsThreadOtherwise) {
    EXPECT_EQ(getUniqueFileID(), process() + ".0");
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = L"QvUniqueIdTop";
    ASSERT_TRUE(RegisterClassExW(&windowClass));
    HWND top = CreateWindowExW(0, L"QvUniqueIdTop", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                               nullptr, nullptr, nullptr);
    HWND child =
        CreateWindowExW(0, L"QvUniqueIdTop", L"", WS_CHILD, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
    ASSERT_TRUE(top && child);
    SetForegroundWindow(top);
    EXPECT_EQ(getUniqueFileID(), process() + "." + std::to_string(GetCurrentThreadId()));
    DestroyWindow(top);
    UnregisterClassW(L"QvUniqueIdTop", nullptr);
}

} // namespace
