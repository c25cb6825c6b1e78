#include "core/SpoolSSWrapper.h"
#include "testing/Command.h"
#include "testing/OwnProcess.h"
#include "testing/SpoolerFixture.h"
#include "qvplatform/Libraries.h"
#include "testing/PlatformRoot.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

using Qvist::Printer;
using Qvist::SpoolSSWrapper;
namespace Sp = QvPlatform::Spooler;

namespace {

class SpoolSSWrapperTest : public QvTesting::SpoolerFixture {};

TEST_F(SpoolSSWrapperTest, CallsOnCopiesOfOnePrinterNeverOverlapInsideTheSpooler) {
    Printer printer(L"Office");
    auto* spooler = SpoolSSWrapper::getInstance();
    std::wstring doc = L"Two writers";
    DOC_INFO_1W info{doc.data(), nullptr, nullptr};
    const DWORD job = spooler->StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&info));
    ASSERT_NE(job, 0u);
    Sp::setCallDelay("WritePrinter", std::chrono::milliseconds(2));
    Sp::clearCalls();
    auto writer = [copy = printer](char c) {
        for (int i = 0; i < 10; ++i) {
            DWORD written = 0;
            char byte = c;
            EXPECT_TRUE(SpoolSSWrapper::getInstance()->WritePrinter(copy, &byte, 1, &written))
                << GetLastError();
        }
    };
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();
    EXPECT_EQ(Sp::callsOf("WritePrinter").size(), 20u);
    EXPECT_EQ(Sp::maxConcurrent("WritePrinter", L"Office"), 1);
    EXPECT_TRUE(spooler->EndDocPrinter(printer));
    EXPECT_EQ(Sp::jobData(job).size(), 20u);
}

TEST_F(SpoolSSWrapperTest, AFailedOpenReachesTheSpoolerAsANullHandleExceptForForms) {
    Printer nowhere(L"Nowhere");
    auto* spooler = SpoolSSWrapper::getInstance();
    Sp::clearCalls();
    DWORD needed = 0, count = 0;
    EXPECT_FALSE(spooler->EnumFormsW(nowhere, 1, nullptr, 0, &needed, &count));
    EXPECT_EQ(countCalls("OpenPrinterW"), 1u); // the first wrapped call opens the handle
    EXPECT_EQ(countCalls("EnumFormsW"), 0u);
    EXPECT_FALSE(spooler->GetPrinterW(nowhere, 2, nullptr, 0, &needed));
    auto gets = Sp::callsOf("GetPrinterW");
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0].handle, nullptr);
    EXPECT_EQ(spooler->GetPrinterDataExW(nowhere, L"PrinterDriverData", L"x", nullptr, nullptr, 0, &needed),
              static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(SpoolSSWrapperTest, CallsWithoutAPrinterReachTheSpoolerDirectly) {
    auto* spooler = SpoolSSWrapper::getInstance();
    DWORD needed = 0, count = 0;
    EXPECT_FALSE(spooler->EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count));
    std::vector<BYTE> buf(needed);
    ASSERT_TRUE(spooler->EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, buf.data(), needed, &needed, &count));
    EXPECT_EQ(count, 1u);

    std::wstring monitor = L",XcvMonitor Standard TCP/IP Port";
    PRINTER_DEFAULTSW admin{nullptr, nullptr, SERVER_ACCESS_ADMINISTER};
    HANDLE xcv = nullptr;
    ASSERT_TRUE(spooler->OpenPrinterW(monitor.data(), &xcv, &admin));
    std::vector<BYTE> port(964, 0);
    port[0] = 'Q';
    port[128] = 1; // version 1 of 964 bytes
    port[136] = 964 & 0xff;
    port[137] = 964 >> 8;
    DWORD status = 1;
    EXPECT_TRUE(spooler->XcvData2(xcv, L"AddPort", port.data(), 964, nullptr, 0, &needed, &status));
    EXPECT_EQ(status, 0u);
    EXPECT_TRUE(spooler->ClosePrinter(xcv));
    EXPECT_EQ(Sp::ports().back().name, L"Q");
}

TEST_F(SpoolSSWrapperTest, AJobWrittenHereIsReadBackByTheToolInAnotherProcess) {
    Printer printer(L"Office");
    auto* spooler = SpoolSSWrapper::getInstance();
    std::wstring doc = L"Report";
    DOC_INFO_1W info{doc.data(), nullptr, nullptr};
    const DWORD job = spooler->StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&info));
    ASSERT_NE(job, 0u);
    const std::string data = "\x1B%-12345X@PJL JOB\r\nbody";
    DWORD written = 0;
    ASSERT_TRUE(spooler->StartPagePrinter(printer));
    ASSERT_TRUE(spooler->WritePrinter(printer, const_cast<char*>(data.data()),
                                      static_cast<DWORD>(data.size()), &written));
    ASSERT_TRUE(spooler->EndPagePrinter(printer));
    ASSERT_TRUE(spooler->EndDocPrinter(printer));

    QvTesting::CommandResult read =
        QvTesting::run(QvTesting::binDir() + "/qvspool job-data " + std::to_string(job));
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.out, data);
}

// The wrapper loads the spooler once per process, so these checks run in a process of their own.
bool missingLibraryResults() {
    QvPlatform::Libraries::setMissing(L"winspool.drv");
    auto* spooler = SpoolSSWrapper::getInstance();
    Printer printer(L"Office");
    DWORD needed = 0, count = 0;
    std::wstring name = L"x";
    return spooler->GetPrinterDataExW(printer, L"PrinterDriverData", L"x", nullptr, nullptr, 0, &needed) ==
               ERROR_INVALID_HANDLE &&
           spooler->SetPrinterDataW(printer, name.data(), REG_DWORD, nullptr, 0) == ERROR_INVALID_HANDLE &&
           !spooler->GetPrinterW(printer, 2, nullptr, 0, &needed) &&
           !spooler->SetFormW(printer, name.data(), 1, nullptr) &&
           !spooler->EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count) &&
           spooler->AddPrinterW(nullptr, 2, nullptr) == nullptr &&
           spooler->StartDocPrinterW(printer, 1, nullptr) == 0 && printer.getHandle() == nullptr &&
           printer.getDriverVer() == L"0.0.0.0";
}

bool missingEntryResults() {
    QvPlatform::Libraries::setMissingProc(L"winspool.drv", "GetPrinterDataExW");
    QvPlatform::Libraries::setMissingProc(L"winspool.drv", "GetFormW");
    auto* spooler = SpoolSSWrapper::getInstance();
    Printer printer(L"Office");
    DWORD needed = 0;
    std::wstring name = L"A4";
    return spooler->GetPrinterDataExW(printer, L"PrinterDriverData", L"x", nullptr, nullptr, 0, &needed) ==
               ERROR_INVALID_FUNCTION &&
           !spooler->GetFormW(printer, name.data(), 1, nullptr, 0, &needed) &&
           spooler->GetPrinterDataW(printer, name.data(), nullptr, nullptr, 0, &needed) ==
               ERROR_FILE_NOT_FOUND &&
           printer.getPortName() == L"IP_10.0.0.5";
}

TEST_F(SpoolSSWrapperTest, WithoutTheSpoolerLibraryEveryCallGivesItsMissingResult) {
    QV_EXPECT_IN_OWN_PROCESS(EXPECT_TRUE(missingLibraryResults()));
}

TEST_F(SpoolSSWrapperTest, AMissingEntryPointGivesItsMissingResultAndLeavesTheOthers) {
    QV_EXPECT_IN_OWN_PROCESS(EXPECT_TRUE(missingEntryResults()));
}

} // namespace
