// The system information block of the log on a scripted system.
#include "pwdutils/SystemInfo.h"

#include "testing/CaptureLogger.h"
#include "testing/Golden.h"
#include "testing/SpoolerFixture.h"

#include <qvplatform/FileVersion.h>
#include <qvplatform/Identity.h>
#include <qvplatform/Processes.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qvist;
namespace P = QvPlatform;

namespace {

class SystemInfoLog : public QvTesting::SpoolerFixture {
protected:
    void SetUp() override {
        SpoolerFixture::SetUp();
        addPrinter(L"Shared", L"IP_10.0.0.7", 0x40, L"\\\\printsrv");
        for (const auto& [name, value] : {std::pair{L"Path", L"C:\\Windows\\system32;C:\\Windows"},
                                          {L"USERDOMAIN", L"CORP"},
                                          {L"COMPUTERNAME", L"PC1"},
                                          {L"NUMBER_OF_PROCESSORS", L"8"},
                                          {L"PROCESSOR_ARCHITECTURE", L"AMD64"},
                                          {L"PROCESSOR_IDENTIFIER", L"Intel64 Family 6 Model 154"}})
            SetEnvironmentVariableW(name, value);
        P::Version::setWindowsVersion(10, 0, 19045);
        P::Version::setServicePack(1, 0, L"Service Pack 1");
        P::Version::setSuiteMask(VER_SUITE_ENTERPRISE | VER_SUITE_TERMINAL);
        P::Version::setProductType(VER_NT_WORKSTATION);
        P::SystemInfo::setProcessorType(PROCESSOR_AMD_X8664);
        P::Memory::setTotalPhysical(16ull << 30);
        P::Locale::setSystemLangId(0x0409);
        P::Locale::setUiLanguage(0x0411);
        P::Identity::setUserName(L"J\u00f6rg");
        P::Processes::addProcess({static_cast<uint32_t>(getpid()), 1,
                                  L"\\Device\\HarddiskVolume3\\Program Files\\Report\\report.exe"});
        P::FileVersion::set(L"report.exe", 0x00030001, 0x00000007);
    }
    void TearDown() override {
        Services::Logger::setInstance(nullptr);
        SpoolerFixture::TearDown();
    }

    // The block that logSystemInfo writes, without time stamps and level tags.
    std::string block(const std::string& levels, const std::wstring& printer) {
        SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install(levels);
        logSystemInfo(printer);
        std::string text;
        for (const std::string& line : log->lines()) {
            const size_t tagEnd = line.find("] ");
            text += tagEnd == std::string::npos ? line : line.substr(tagEnd + 2);
        }
        return text;
    }
};

TEST_F(SystemInfoLog, AScriptedWorkstationWritesTheGoldenBlockWithOneProductLine) {
    const std::string text = block("verbose", L"\\\\printsrv\\Shared");
    EXPECT_GOLDEN("driversdk/drvservices/tests/pwdutils/golden/system_info.txt", text);
    size_t products = 0;
    for (size_t at = text.find("VER_NT_"); at != std::string::npos; at = text.find("VER_NT_", at + 1))
        ++products;
    EXPECT_EQ(products, 1u);
}

TEST_F(SystemInfoLog, ALocalPrinterIsAStandaloneInstance) {
    EXPECT_NE(block("verbose", L"Office").find("Driver Instance: Standalone Instance!\n"), std::string::npos);
}

TEST_F(SystemInfoLog, NothingIsWrittenWithoutTheVerboseBit) {
    EXPECT_EQ(block("error|warning|info|trace", L"Office"), "");
}

TEST_F(SystemInfoLog, AVersionRecordThatCannotBeReadGivesItsOneLine) {
    P::Version::failWith(ERROR_INVALID_PARAMETER);
    const std::string text = block("verbose", L"Office");
    EXPECT_NE(text.find("*** END of Enviroment Variables***\nCannot get Windows OS Version\n"
                        "Processor Architecture : AMD X8664 \n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Suite:"), std::string::npos);
}

} // namespace
