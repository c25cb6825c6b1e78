#include "testing/ChildProcess.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>

using QvTesting::ChildProcess;

namespace {

std::string outputFile() {
    return QvTesting::currentRoot() + "/child.out";
}

// A shell script run as `/bin/sh -c script`, its output sent to the test's file.
struct Script {
    std::string script;
    ChildProcess::Streams streams = ChildProcess::Streams::Output;
    std::vector<std::string> extraArgs = {};

    std::vector<std::string> argv() const {
        std::vector<std::string> args{"/bin/sh", "-c", script};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        return args;
    }
};

} // namespace

TEST(ChildProcess, ReportsTheExitStatusAndWhatTheChildWrote) {
    struct Case {
        const char* name;
        Script run;
        int status;
        std::string output;
    } cases[] = {
        {"errors stay this process's", {"echo out; echo err >&2; exit 3"}, 3, "out\n"},
        {"errors go to the file when asked",
         {"echo out; echo err >&2", ChildProcess::Streams::OutputAndErrors},
         0,
         "out\nerr\n"},
        // Arguments reach the program as they are: no shell reads them on the way.
        {"arguments are passed untouched",
         {"printf '%s|' \"$@\"", ChildProcess::Streams::Output, {"sh", "a b", "'q'", "$(exit 9)", "*"}},
         0,
         "a b|'q'|$(exit 9)|*|"},
        {"a child ended by a signal has no exit status", {"echo before; kill -KILL $$"}, -1, "before\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildProcess child(c.run.argv(), ChildProcess::currentEnvironment(), outputFile(), c.run.streams);
        ASSERT_TRUE(child.started());
        EXPECT_EQ(child.wait(), c.status);
        EXPECT_EQ(child.wait(), c.status) << "a second wait gives the same";
        EXPECT_EQ(child.succeeded(), c.status == 0);
        EXPECT_EQ(child.output(), c.output);
    }
}

TEST(ChildProcess, AProgramThatCannotStartIsReportedAsNotStarted) {
    ChildProcess child({QvTesting::currentRoot() + "/no-such-program"}, ChildProcess::currentEnvironment(),
                       outputFile());
    EXPECT_FALSE(child.started());
    EXPECT_EQ(child.wait(), -1);
    EXPECT_FALSE(child.succeeded());
}

TEST(ChildProcess, TheChildGetsTheGivenEnvironmentAndThisProcessKeepsItsOwn) {
    setenv("QV_CHILD_PROCESS_TEST", "old", 1);
    ChildProcess child(
        {"/bin/sh", "-c", "echo \"$QV_CHILD_PROCESS_TEST\"; env | grep -c '^QV_CHILD_PROCESS_TEST='"},
        ChildProcess::environmentWith("QV_CHILD_PROCESS_TEST", "new"), outputFile());
    EXPECT_EQ(child.wait(), 0);
    EXPECT_EQ(child.output(), "new\n1\n") << "replaced, not added beside the old entry";
    EXPECT_STREQ(std::getenv("QV_CHILD_PROCESS_TEST"), "old");
    unsetenv("QV_CHILD_PROCESS_TEST");
}

TEST(ChildProcess, AChildStillRunningIsStoppedAndReaped) {
    pid_t pid = -1;
    {
        ChildProcess child({"/bin/sleep", "600"}, ChildProcess::currentEnvironment(), "/dev/null");
        ASSERT_TRUE(child.started());
        pid = child.pid();
    }
    errno = 0;
    EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), -1)
        << "reaped: no child of this process left, not even a zombie";
    EXPECT_EQ(errno, ECHILD);

    ChildProcess child({"/bin/sleep", "600"}, ChildProcess::currentEnvironment(), "/dev/null");
    child.stop();
    EXPECT_EQ(child.wait(), -1) << "ended by SIGTERM";
}

TEST(ChildProcess, CpuTimeCountsTheWorkOfTheChildsOwnChildren) {
    // The work is done by a grandchild that the child waits for, as in a shell pipeline.
    ChildProcess child({"/bin/sh", "-c", "/bin/sh -c 'i=0; while [ $i -lt 300000 ]; do i=$((i+1)); done'"},
                       ChildProcess::currentEnvironment(), "/dev/null");
    EXPECT_EQ(child.wait(), 0);
    EXPECT_GT(child.cpuSeconds(), 0.01);
}
