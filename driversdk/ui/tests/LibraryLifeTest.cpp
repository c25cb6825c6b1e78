// Whether the driver UI entry, loaded through the print system, stays loaded after its last
// FreeLibrary: only in the shell process may it go. Each case runs in a process of its own,
// since a library kept loaded stays so until the process ends.
#include "support/OemShellFixture.h"

#include "core/TextConv.h"
#include "pwdutils/SystemInfo.h"
#include "testing/SecondProcess.h"

#include <libloaderapi.h>
#include <qvplatform/Processes.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// This process as the process table shows it, with the image of another application.
void runAs(const std::string& name) {
    QvPlatform::Processes::addProcess({static_cast<uint32_t>(getpid()), static_cast<uint32_t>(getppid()),
                                       L"\\Device\\HarddiskVolume3\\Windows\\" + Qvist::widen(name)});
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class LibraryLife : public QvTesting::OemShellFixture {
protected:
    void TearDown() override {
        QvPlatform::Processes::clearProcesses();
        OemShellFixture::TearDown();
    }

    // Loads the entry through the print system in a process that calls itself `name`, makes a
    // DEVMODE request and unloads it again.
    void loadAndUnloadAs(const char* name) {
        runAs(name);
        ASSERT_EQ(GetModuleHandleW(QvTesting::kOemShell), nullptr);
        QvPrintSys::WholeDevmode devmode = load().newDevmode(L"Office");
        EXPECT_EQ(entry->defaultDevmode(devmode), S_OK);
        EXPECT_NE(GetModuleHandleW(QvTesting::kOemShell), nullptr);
        entry.reset();
        Qvist::UIHost::relinquishAll();
    }

    void expectPassesAlone(const char* test) {
        std::string output;
        EXPECT_EQ(QvTesting::runTestOnThisRoot(std::string("LibraryLife.") + test, output), 0) << output;
    }
};

TEST_F(LibraryLife, DISABLED_GoesInTheShellProcess) {
    QvTesting::adoptStartingRoot();
    loadAndUnloadAs("EXPLORER.EXE");
    EXPECT_EQ(GetModuleHandleW(QvTesting::kOemShell), nullptr);
}

TEST_F(LibraryLife, DISABLED_StaysInAnotherApplication) {
    QvTesting::adoptStartingRoot();
    loadAndUnloadAs("report.exe");
    EXPECT_NE(GetModuleHandleW(QvTesting::kOemShell), nullptr);
}

TEST_F(LibraryLife, GoesAtItsLastFreeLibraryInTheShellProcessInAnyLetterCase) {
    expectPassesAlone("DISABLED_GoesInTheShellProcess");
}

TEST_F(LibraryLife, StaysLoadedForTheLifeOfAnotherApplicationsProcess) {
    expectPassesAlone("DISABLED_StaysInAnotherApplication");
}

TEST_F(LibraryLife, TheApplicationIsThisProcessUnlessTheProcessTableSaysOtherwise) {
    EXPECT_TRUE(endsWith(Qvist::getAppProcessName(), "\\oemshell_tests")) << Qvist::getAppProcessName();
    runAs("report.exe");
    EXPECT_EQ(Qvist::getAppProcessName(), "\\Device\\HarddiskVolume3\\Windows\\report.exe");
    QvPlatform::Processes::clearProcesses();
    EXPECT_TRUE(endsWith(Qvist::getAppProcessName(), "\\oemshell_tests"));
}

} // namespace
