// A second run of the test program on the platform root of the running test, as a second
// program started on the same machine: it finds what this process stored (printer data,
// registry, files) and shares nothing else with it. The test it runs is a disabled one that
// only works when started this way.
#pragma once
#include "qvplatform.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace QvTesting {

inline constexpr const char* kStartingRootVariable = "QV_STARTING_PROCESS_ROOT";

// Runs the test `fullName` ("Suite.DISABLED_Name") in a new process of this program on this
// test's root and waits for it: its exit status (0 when it passed), its output in `output`.
inline int runTestOnThisRoot(const std::string& fullName, std::string& output) {
    const std::string log = currentRoot() + "/second-process.log";
    std::string filter = "--gtest_filter=" + fullName;
    std::string disabled = "--gtest_also_run_disabled_tests";
    std::string program = "/proc/self/exe";
    char* argv[] = {program.data(), filter.data(), disabled.data(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    setenv(kStartingRootVariable, currentRoot().c_str(), 1);
    pid_t child = 0;
    const int started = posix_spawn(&child, program.c_str(), &files, nullptr, argv, environ);
    unsetenv(kStartingRootVariable);
    posix_spawn_file_actions_destroy(&files);
    if (started != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    output = readFile(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// In the test a second run starts: works on the root of the process that started it. False
// when the test was not started that way.
inline bool adoptStartingRoot() {
    const char* root = std::getenv(kStartingRootVariable);
    if (!root || !*root)
        return false;
    setenv("QV_PLATFORM_ROOT", root, 1);
    QvPlatform::setRoot(root);
    return true;
}

} // namespace QvTesting
