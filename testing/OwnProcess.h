// Checks of state that a process sets up only once (a budget taken at first use, a library
// loaded once): the statement runs in a new process of the test program that runs this test
// alone, so its result is the same whether the test runs by itself or in a whole run.
#pragma once
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Runs the statement in a process of its own; the test fails when a check inside it fails.
#define QV_EXPECT_IN_OWN_PROCESS(...)                                                                        \
    do {                                                                                                     \
        const auto qvOwnProcessBody = [&] { __VA_ARGS__; };                                                  \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                                      \
        EXPECT_EXIT(                                                                                         \
            {                                                                                                \
                qvOwnProcessBody();                                                                          \
                const bool failed = ::testing::Test::HasFailure();                                           \
                ::QvTesting::removeTree(::QvTesting::currentRoot()); /* exit skips the test's end */         \
                std::exit(failed ? 1 : 0);                                                                   \
            },                                                                                               \
            ::testing::ExitedWithCode(0), "");                                                               \
    } while (0)
