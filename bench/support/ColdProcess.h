// Jobs run in a new process of the benchmarks' program qvcoldhost (beside the benchmark), timed
// from its start to its exit, and a disk load that another process of it makes meanwhile.
#pragma once
#include "testing/PlatformRoot.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace QvBench {

inline std::string coldHostProgram() {
    return (std::filesystem::canonical("/proc/self/exe").parent_path() / "qvcoldhost").string();
}

// A copy of the current platform root on disk, for one job in a new process to start from;
// removed with the object.
class FreshRoot {
public:
    FreshRoot() {
        std::string tmpl = std::filesystem::temp_directory_path().string() + "/qvcold-XXXXXX";
        if (!mkdtemp(tmpl.data()))
            throw std::runtime_error("cannot create " + tmpl);
        path_ = tmpl;
        std::filesystem::copy(QvTesting::currentRoot(), path_, std::filesystem::copy_options::recursive);
        // The copy reaches the disk before the job starts, so the job's flushes carry only its own.
        int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::syncfs(fd);
            ::close(fd);
        }
    }
    ~FreshRoot() { QvTesting::removeTree(path_); }
    FreshRoot(const FreshRoot&) = delete;
    FreshRoot& operator=(const FreshRoot&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Starts qvcoldhost with `args` on the platform root `root` (the current one when empty), its
// output discarded unless `output` names a file; the child's PID, or -1.
inline pid_t startColdHost(const std::vector<std::string>& args, const std::string& root = {},
                           const std::string& output = "/dev/null") {
    const std::string program = coldHostProgram();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v)
        if (std::string(*v).rfind("QV_PLATFORM_ROOT=", 0) != 0)
            variables.push_back(*v);
    variables.push_back("QV_PLATFORM_ROOT=" + (root.empty() ? QvTesting::currentRoot() : root));
    std::vector<char*> envp;
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = -1;
    if (posix_spawn(&child, program.c_str(), &files, nullptr, argv.data(), envp.data()) != 0)
        child = -1;
    posix_spawn_file_actions_destroy(&files);
    return child;
}

// Whether the child ended with exit status 0.
inline bool succeeded(pid_t child) {
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Runs qvcoldhost with `args` to its end and records the wall time from start to exit as the
// iteration's time (the benchmark uses manual time); false when it failed.
inline bool timeColdHost(benchmark::State& state, const std::vector<std::string>& args,
                         const std::string& root = {}) {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = succeeded(startColdHost(args, root));
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!ok)
        state.SkipWithError("qvcoldhost failed");
    return ok;
}

// Every iteration of the benchmark runs qvcoldhost with `args` on a fresh copy of the current
// platform root, timed as above.
inline void timeOnFreshRoots(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state) {
        FreshRoot root;
        if (!timeColdHost(state, args, root.path()))
            break;
    }
}

// A process that writes 4 MiB files and flushes each to disk in a loop, in a folder of its own
// under the platform root, for the life of the object; stopped by its PID.
class DiskLoad {
public:
    DiskLoad() : folder_(QvTesting::currentRoot() + "/disk-load") {
        std::filesystem::create_directories(folder_);
        pid_ = startColdHost({"load", folder_});
    }
    ~DiskLoad() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    DiskLoad(const DiskLoad&) = delete;
    DiskLoad& operator=(const DiskLoad&) = delete;
    bool running() const { return pid_ > 0; }

private:
    std::string folder_;
    pid_t pid_ = -1;
};

} // namespace QvBench
