// A child process that runs until the test lets it go: a program (cat by default, or a copy of it
// under another name) reading its standard input, which ends when the test closes that input.
// Nothing is timed: the child ends exactly when end() is called.
#pragma once
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace QvTesting {

class BlockedChild {
public:
    // `program`: a host path, or a name found on the search path.
    explicit BlockedChild(const std::string& program = "cat") {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::string name = program;
        char* argv[] = {name.data(), nullptr};
        EXPECT_EQ(posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[0]);
        input_ = fds[1];
    }
    ~BlockedChild() { end(); }
    BlockedChild(const BlockedChild&) = delete;
    BlockedChild& operator=(const BlockedChild&) = delete;

    pid_t pid() const { return pid_; }
    // Lets the child end and reaps it.
    void end() {
        if (input_ >= 0)
            ::close(input_);
        input_ = -1;
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    // Lets the child end without waiting for it.
    void release() {
        if (input_ >= 0)
            ::close(input_);
        input_ = -1;
    }

private:
    pid_t pid_ = 0;
    int input_ = -1;
};

} // namespace QvTesting
