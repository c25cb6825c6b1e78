// Jobs run in a new process of the benchmarks' program qvcoldhost (beside the benchmark), timed
// from its start to its exit, and a disk load that another process of it makes meanwhile.
#pragma once
#include "testing/ChildProcess.h"
#include "testing/PlatformRoot.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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

// Starts `program` (a build of qvcoldhost) with `args` on the platform root `root` (the current
// one when empty), its output discarded unless `output` names a file.
inline QvTesting::ChildProcess startColdHostProgram(const std::string& program,
                                                    const std::vector<std::string>& args,
                                                    const std::string& root = {},
                                                    const std::string& output = "/dev/null") {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    return QvTesting::ChildProcess(argv,
                                   QvTesting::ChildProcess::environmentWith(
                                       "QV_PLATFORM_ROOT", root.empty() ? QvTesting::currentRoot() : root),
                                   output);
}

// The same with the qvcoldhost beside the benchmark.
inline QvTesting::ChildProcess startColdHost(const std::vector<std::string>& args,
                                             const std::string& root = {},
                                             const std::string& output = "/dev/null") {
    return startColdHostProgram(coldHostProgram(), args, root, output);
}

// Runs qvcoldhost with `args` to its end and records the wall time from start to exit as the
// iteration's time (the benchmark uses manual time); false when it failed.
inline bool timeColdHost(benchmark::State& state, const std::vector<std::string>& args,
                         const std::string& root = {}) {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = startColdHost(args, root).succeeded();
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
    DiskLoad()
        : folder_(madeFolder(QvTesting::currentRoot() + "/disk-load")),
          load_(startColdHost({"load", folder_})) {}
    ~DiskLoad() {
        load_.stop();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    DiskLoad(const DiskLoad&) = delete;
    DiskLoad& operator=(const DiskLoad&) = delete;
    bool running() const { return load_.started(); }

private:
    static std::string madeFolder(const std::string& folder) {
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::string folder_;
    QvTesting::ChildProcess load_;
};

} // namespace QvBench
