/*
 * Checks how a command line is split into arguments and how CreateProcessW starts, records and
 * refuses programs. The fixture starts a helper program that leaves its arguments in a file, so
 * the tests compare what a real child received with what was asked for. The record of calls and
 * the failure switch are process-wide, so they are cleared around the tests.
 */
#include "qvplatform/Paths.h"
#include "qvplatform/Processes.h"
#include "windows.h"

#include "testing/ArgvFile.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using QvPlatform::Processes::splitCommandLine;
using Args = std::vector<std::wstring>;

// Backslashes matter only in front of a quote: there each pair gives one, and an odd one left over
// makes the quote literal. So a\\"b c" becomes a\b c, while \\server keeps both. Inside quotes a
// doubled quote stands for one, and "" alone is an empty argument.
TEST(CommandLine, SplitsByTheWindowsRules) {
    struct Case {
        const wchar_t* line;
        Args expected;
    };
    const Case cases[] = {
        {L"prog a b", {L"prog", L"a", L"b"}},
        {L"\"C:\\Program Files\\x.exe\" a", {L"C:\\Program Files\\x.exe", L"a"}},
        {L"C:\\dir\\x.exe \\\\server\\share", {L"C:\\dir\\x.exe", L"\\\\server\\share"}},
        {L"p \"a b\"   c\t d", {L"p", L"a b", L"c", L"d"}},
        {L"p a\\\"b", {L"p", L"a\"b"}},
        {L"p a\\\\\"b c\"", {L"p", L"a\\b c"}},
        {L"p \"a\\\\\" b", {L"p", L"a\\", L"b"}},
        {L"p \"a\"\"b\"", {L"p", L"a\"b"}},
        {L"p /remote=\"http://h/x y\" /local=\"C:\\u\\\\\"",
         {L"p", L"/remote=http://h/x y", L"/local=C:\\u\\"}},
        {L"p \"\"", {L"p", L""}},
        {L"p trailing\\", {L"p", L"trailing\\"}},
        {L"", {}},
    };
    // The failure message gives the length of the line, which is enough to find the case.
    for (const Case& c : cases)
        EXPECT_EQ(splitCommandLine(c.line), c.expected) << std::wstring(c.line).size();
}

class CreateProcess : public ::testing::Test {
protected:
    void SetUp() override {
        QvPlatform::Processes::clear();
        argvFile_ = QvTesting::currentRoot() + "/argv.out";
        // Has to be set before the start: run passes no environment block, so the child inherits
        // this one.
        setenv("QV_ARGV_FILE", argvFile_.c_str(), 1);
        // CreateProcessW takes Windows paths, so the helper's host path is converted first.
        program_ = QvPlatform::Paths::toWindows(QvTesting::binDir() + "/qvargv");
    }
    void TearDown() override {
        unsetenv("QV_ARGV_FILE");
        QvPlatform::Processes::clear();
    }
    // Starts qvargv hidden with the given arguments after its quoted path and waits for it.
    DWORD run(const std::wstring& arguments, BOOL* started = nullptr) {
        // CreateProcessW takes a writable command line, hence a local string and data() rather
        // than a constant.
        std::wstring line = L"\"" + program_ + L"\" " + arguments;
        STARTUPINFOW si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = SW_HIDE;
        PROCESS_INFORMATION pi{};
        BOOL ok = CreateProcessW(program_.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &si, &pi);
        // The return value is an exit code or an error code, and the number alone does not say
        // which; started does.
        if (started)
            *started = ok;
        if (!ok)
            return GetLastError();
        // The wait comes before the exit code is read, since a running process would report
        // STILL_ACTIVE instead.
        EXPECT_EQ(WaitForSingleObject(pi.hProcess, 20000), WAIT_OBJECT_0);
        DWORD code = 0;
        EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
        EXPECT_TRUE(CloseHandle(pi.hThread));
        EXPECT_TRUE(CloseHandle(pi.hProcess));
        return code;
    }
    std::vector<std::string> argvSeen() const { return QvTesting::readArgvFile(argvFile_); }

    std::string argvFile_;
    std::wstring program_;
};

TEST_F(CreateProcess, TheProgramReadsBackTheArgumentsExactlyAndTheCallIsRecorded) {
    BOOL started = FALSE;
    // The local folder ends in two backslashes before the closing quote, which arrive as one. The
    // quotes open in the middle of an argument and still hold its blanks together.
    DWORD code = run(L"/remote=\"https://host/p?a=1&b=2\" /local=\"C:\\Users\\me\\App Data\\\\\" "
                     L"/printer=\"\\\\srv\\Office MFP\"",
                     &started);
    ASSERT_TRUE(started);
    EXPECT_EQ(code, 3u);
    std::vector<std::string> expected = {"/remote=https://host/p?a=1&b=2", "/local=C:\\Users\\me\\App Data\\",
                                         "/printer=\\\\srv\\Office MFP"};
    std::vector<std::string> seen = argvSeen();
    ASSERT_EQ(seen.size(), 4u);
    // The first entry is the program itself, so the comparison skips it.
    EXPECT_EQ(std::vector<std::string>(seen.begin() + 1, seen.end()), expected);

    auto calls = QvPlatform::Processes::started();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].application, program_);
    EXPECT_EQ(calls[0].arguments.size(), 4u);
    EXPECT_EQ(calls[0].arguments[0], program_);
    EXPECT_FALSE(calls[0].inheritHandles);
    EXPECT_EQ(calls[0].creationFlags, 0u);
    EXPECT_EQ(calls[0].startupFlags, static_cast<uint32_t>(STARTF_USESHOWWINDOW));
    EXPECT_EQ(calls[0].showWindow, SW_HIDE);
    EXPECT_TRUE(calls[0].spawned);
}

TEST_F(CreateProcess, TheFailureSwitchAndAMissingProgramFailWithoutStarting) {
    QvPlatform::Processes::failWith(ERROR_ACCESS_DENIED);
    // Begins as TRUE so that the check shows the failed call overwrote it.
    BOOL started = TRUE;
    EXPECT_EQ(run(L"x", &started), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(started);
    // The switch stays on until it is reset; otherwise the next failure would still be
    // ERROR_ACCESS_DENIED and say nothing about the missing folder.
    QvPlatform::Processes::failWith(0);

    // run uses this member for both the application and the command line. Each test gets a fresh
    // fixture, so the change does not spread.
    program_ = L"C:\\nowhere\\missing.exe";
    EXPECT_EQ(run(L"x", &started), static_cast<DWORD>(ERROR_PATH_NOT_FOUND)) << "its folder is missing";
    EXPECT_FALSE(started);

    auto calls = QvPlatform::Processes::started();
    // Failed attempts are recorded too, with spawned left false.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].spawned);
    EXPECT_FALSE(calls[1].spawned);
    EXPECT_FALSE(std::ifstream(argvFile_).good());
}

TEST(CreateProcessHandles, ARunningProcessIsStillActiveUntilItEnds) {
    std::wstring sh = QvPlatform::Paths::toWindows("/bin/sh");
    // The sleep keeps the process alive long enough for the first query to find it running, and 7
    // cannot be confused with STILL_ACTIVE, which is 259.
    std::wstring line = L"sh -c \"sleep 0.2; exit 7\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(
        CreateProcessW(sh.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 20000), WAIT_OBJECT_0);
    ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 7u);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // This test has no fixture to clean up after it, so it clears the records itself.
    QvPlatform::Processes::clear();
}

} // namespace
