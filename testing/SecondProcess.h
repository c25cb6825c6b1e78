// A second run of the test program on the platform root of the running test, as a second
// program started on the same machine: it finds what this process stored (printer data,
// registry, files) and shares nothing else with it. The test it runs is a disabled one that
// only works when started this way.
#pragma once
#include "qvplatform.h"
#include "testing/ChildProcess.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace QvTesting {

inline constexpr const char* kStartingRootVariable = "QV_STARTING_PROCESS_ROOT";

// Runs the test `fullName` ("Suite.DISABLED_Name") in a new process of this program on this
// test's root and waits for it: its exit status (0 when it passed), its output in `output`.
inline int runTestOnThisRoot(const std::string& fullName, std::string& output) {
    ChildProcess child({"/proc/self/exe", "--gtest_filter=" + fullName, "--gtest_also_run_disabled_tests"},
                       ChildProcess::environmentWith(kStartingRootVariable, currentRoot()),
                       currentRoot() + "/second-process.log", ChildProcess::Streams::OutputAndErrors);
    if (!child.started())
        return -1;
    const int status = child.wait();
    output = child.output();
    return status;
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
