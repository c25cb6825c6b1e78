#include "core/TextConv.h"
#include "fennick/DownloadCommandLine.h"
#include "qvplatform/Paths.h"
#include "testing/ArgvFile.h"
#include "testing/PlatformRoot.h"

#include "windows.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Qvist::buildDownloadCommandLine;

TEST(DownloadCommandLine, RefusesValuesThatCouldChangeWhatRuns) {
    struct Case {
        const wchar_t* address;
        const wchar_t* folder;
        const wchar_t* printer;
        const char* fault;
    };
    const Case cases[] = {
        {L"", L"C:\\u", L"P", "address is empty"},
        {L"ftp://host/x", L"C:\\u", L"P", "not an http or https URL"},
        {L"http://", L"C:\\u", L"P", "not an http or https URL"},
        {L"file:///C:/x", L"C:\\u", L"P", "not an http or https URL"},
        {L"https://h/\" /local=\"C:\\evil", L"C:\\u", L"P", "address holds a double quote"},
        {L"https://h/x\ny", L"C:\\u", L"P", "address holds a control character"},
        {L"https://h/x", L"C:\\u\"", L"P", "user folder holds a double quote"},
        {L"https://h/x", L"", L"P", "user folder is empty"},
        {L"https://h/x", L"C:\\u", L"Office\" /remote=\"http://evil", "printer name holds a double quote"},
        {L"https://h/x", L"C:\\u", L"Off\tice", "printer name holds a control character"},
    };
    for (const Case& c : cases) {
        auto result = buildDownloadCommandLine(L"C:\\drv\\QVdownload.exe", c.address, c.folder, c.printer);
        EXPECT_TRUE(result.line.empty()) << c.fault;
        EXPECT_NE(result.error.find(c.fault), std::string::npos) << result.error;
    }
}

TEST(DownloadCommandLine, QuotesEveryValueByTheWindowsRules) {
    auto result = buildDownloadCommandLine(L"C:\\Program Files\\drv\\QVdownload.exe", L"HTTPS://h/p?a=1&b=2",
                                           L"C:\\Users\\me\\", L"\\\\srv\\Office MFP");
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.line, L"\"C:\\Program Files\\drv\\QVdownload.exe\" /remote=\"HTTPS://h/p?a=1&b=2\" "
                           L"/local=\"C:\\Users\\me\\\\\" /printer=\"\\\\srv\\Office MFP\"");
}

TEST(DownloadCommandLine, TheStartedProgramReadsBackEachValueExactly) {
    std::string out = QvTesting::currentRoot() + "/argv.out";
    setenv("QV_ARGV_FILE", out.c_str(), 1);
    std::wstring program = QvPlatform::Paths::toWindows(QvTesting::binDir() + "/qvargv");
    const std::wstring address = L"https://dl.example/pkgs?printer=a b&x=\\";
    const std::wstring folder = L"C:\\Users\\me\\App Data\\\\";
    const std::wstring printer = L"\\\\srv\\Office MFP";
    auto built = buildDownloadCommandLine(program, address, folder, printer);
    ASSERT_EQ(built.error, "");

    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(program.c_str(), built.line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &si, &pi));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 20000), WAIT_OBJECT_0);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    unsetenv("QV_ARGV_FILE");

    std::vector<std::string> argv = QvTesting::readArgvFile(out);
    std::vector<std::string> expected = {Qvist::narrow(program), "/remote=" + Qvist::narrow(address),
                                         "/local=" + Qvist::narrow(folder),
                                         "/printer=" + Qvist::narrow(printer)};
    EXPECT_EQ(argv, expected);
}

// Each awkward argument quoted on its own reaches a started program unchanged.
TEST(CommandLineArgument, AwkwardArgumentsReachTheProgramWhole) {
    const std::wstring args[] = {
        L"plain",
        L"",                      // empty
        L"two words",             // blanks
        L"say \"hi\"",            // quotes
        L"C:\\Temp Folder\\",     // a trailing backslash
        L"a\\\\\"b",              // backslashes before a quote
        L"\\\\server\\share\\\\", // backslashes, doubled at the end
        L"tab\there",
    };
    std::string out = QvTesting::currentRoot() + "/argv.out";
    setenv("QV_ARGV_FILE", out.c_str(), 1);
    std::wstring program = QvPlatform::Paths::toWindows(QvTesting::binDir() + "/qvargv");
    std::wstring line = Qvist::quoteCommandLineArgument(program);
    std::vector<std::string> expected = {Qvist::narrow(program)};
    for (const std::wstring& arg : args) {
        line += L" " + Qvist::quoteCommandLineArgument(arg);
        expected.push_back(Qvist::narrow(arg));
    }
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(
        CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 20000), WAIT_OBJECT_0);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    unsetenv("QV_ARGV_FILE");
    EXPECT_EQ(QvTesting::readArgvFile(out), expected);
}

} // namespace
