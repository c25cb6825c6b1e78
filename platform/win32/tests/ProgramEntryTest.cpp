/*
 * Checks that a list of arguments survives the trip into one command line and back. The first
 * tests use the quoting, joining and splitting functions alone, then CommandLineToArgvW, and the
 * last two start a real child program. Those share a fixture that names an output file in the
 * environment before the child starts and reads it once the child has ended. The list read back
 * holds the whole command line first, then the program, then its arguments.
 */
#include "qvplatform/Paths.h"
#include "qvplatform/CommandLineQuoting.h"
#include "qvplatform/Processes.h"
#include "qvplatform/Text.h"
#include "shellapi.h"
#include "windows.h"

#include "testing/ArgvFile.h"
#include "testing/Command.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::wstring>;

// The join gives a line that splits back into the same arguments.
TEST(CommandLineQuoting, AQuotedArgumentSplitsBackWholeAndOutsideValuesAreCheckedByOneRule) {
    for (const std::wstring text : {L"", L"plain", L"a b", L"a\"b", L"dir\\", L"\\\"x", L"two\\\\"}) {
        const std::wstring line = L"p " + QvPlatform::Processes::quoteCommandLineArgument(text) + L" next";
        EXPECT_EQ(QvPlatform::Processes::splitCommandLine(line), (Args{L"p", text, L"next"}))
            << QvPlatform::toUtf8(line);
    }
    // This path has no space and still gets quotes, unlike the bare x in the join test below. Its
    // one trailing backslash is doubled so that the closing quote keeps its meaning.
    EXPECT_EQ(QvPlatform::Processes::quoteArgument(L"C:\\Temp\\"), L"\"C:\\Temp\\\\\"");
    struct Case {
        std::wstring text;
        // Null means that the text is accepted.
        const char* fault;
    } cases[] = {{L"A title, with: signs!", nullptr},
                 {L"", nullptr},
                 {L"say \"hi\"", "holds a double quote"},
                 {L"two\nlines", "holds a control character"},
                 {L"tab\there", "holds a control character"},
                 {L"del\x7f", "holds a control character"},
                 {L"\xD83D\xDE00 \u00e9", nullptr}};
    for (const Case& c : cases) {
        const char* fault = QvPlatform::Processes::argumentFault(c.text);
        // EXPECT_STREQ takes two null pointers as equal and a null and a text as different, so
        // accepted and refused texts need no separate branches.
        EXPECT_STREQ(fault, c.fault) << QvPlatform::toUtf8(c.text);
    }
}

TEST(CommandLineJoin, SplitsBackIntoTheArguments) {
    // The empty argument must be written as a pair of quotes, or it would vanish from the line and
    // the split would give one argument fewer.
    const Args cases[] = {
        {L"prog", L"a", L"b"},
        {L"C:\\Program Files\\x.exe", L"a b", L""},
        {L"p", L"a\"b", L"a\\\"b", L"trailing\\", L"two \\\\", L"\\\\server\\share"},
        {L"p", L"\t", L"\"\"", L"x\\\\\"y"},
    };
    for (const Args& args : cases) {
        const std::wstring line = QvPlatform::Processes::joinCommandLine(args);
        EXPECT_EQ(QvPlatform::Processes::splitCommandLine(line), args) << QvPlatform::toUtf8(line);
    }
    EXPECT_EQ(QvPlatform::Processes::joinCommandLine({L"C:\\a b\\p.exe", L"x", L"y z"}),
              L"\"C:\\a b\\p.exe\" x \"y z\"");
}

TEST(CommandLineToArgv, SplitsIntoOneBlockFreedWithLocalFree) {
    // Starts at a value no successful split gives, so a call that leaves the count alone cannot
    // pass.
    int count = -1;
    LPWSTR* args = CommandLineToArgvW(L"\"C:\\a b\\p.exe\" one \"two three\" f\\\"g", &count);
    ASSERT_NE(args, nullptr);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(std::wstring(args[0]), L"C:\\a b\\p.exe");
    EXPECT_EQ(std::wstring(args[2]), L"two three");
    EXPECT_EQ(std::wstring(args[3]), L"f\"g");
    EXPECT_EQ(args[4], nullptr);
    // LocalFree returns null on success. The strings lie in the same block as the pointer array,
    // so this one call releases them too.
    EXPECT_EQ(LocalFree(args), nullptr);

    // An empty line names the program itself; a missing count is refused.
    args = CommandLineToArgvW(L"", &count);
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_NE(std::wstring(args[0]).find(L"platform_tests"), std::wstring::npos);
    LocalFree(args);
    EXPECT_EQ(CommandLineToArgvW(L"p a", nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

class ProgramEntry : public ::testing::Test {
protected:
    void SetUp() override {
        argvFile_ = QvTesting::currentRoot() + "/wargv.out";
        // A child inherits the environment as it is when it starts, so this has to come before any
        // start.
        setenv("QV_ARGV_FILE", argvFile_.c_str(), 1);
        program_ = QvPlatform::Paths::toWindows(QvTesting::binDir() + "/qvwargv");
    }
    void TearDown() override { unsetenv("QV_ARGV_FILE"); }
    std::vector<std::string> seen() const { return QvTesting::readArgvFile(argvFile_); }

    std::string argvFile_;
    std::wstring program_;
};

// A program started through CreateProcessW sees the line exactly as its starter wrote it, and
// wmain gets it split by the Windows rules, not by the POSIX ones.
TEST_F(ProgramEntry, AStartedProgramSeesTheRawLineAndItsWindowsArguments) {
    std::wstring line = L"\"" + program_ + L"\"   outline  \"a b\" c\\\"d \"e\\\\\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write to its command line buffer, hence line.data() on a non-const
    // string.
    ASSERT_TRUE(CreateProcessW(program_.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
    // The output file is complete only after the child has ended, so the wait comes before seen().
    EXPECT_EQ(WaitForSingleObject(process.hProcess, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // The exit code is the number of arguments after the program name.
    EXPECT_EQ(code, 4u);
    const std::vector<std::string> expected = {
        QvPlatform::toUtf8(line), QvPlatform::toUtf8(program_), "outline", "a b", "c\"d", "e\\"};
    EXPECT_EQ(seen(), expected);
}

// Started by hand, with a stale line in its environment that is not its own: its arguments
// joined by the rules.
TEST_F(ProgramEntry, AProgramStartedByHandSeesItsArgumentsJoined) {
    setenv(QvPlatform::Processes::kCommandLineVariable, "other line", 1);
    const std::string host = QvTesting::binDir() + "/qvwargv";
    const QvTesting::CommandResult result = QvTesting::run("'" + host + "' 'a b' 'c\"d' ''");
    unsetenv(QvPlatform::Processes::kCommandLineVariable);
    EXPECT_EQ(result.status, 3);
    // The line is rebuilt from the arguments, so "other line" must not show up in it. The host
    // path is expected bare, which holds as long as it needs no quoting.
    const std::vector<std::string> expected = {host + " \"a b\" \"c\\\"d\" \"\"", host, "a b", "c\"d", ""};
    EXPECT_EQ(seen(), expected);
}

} // namespace
