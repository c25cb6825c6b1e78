// Tool Help's process snapshot walked whole, against reading the same /proc entries directly (the
// status file's thread count and parent, and the executable's name), with 100 and with 2,000
// extra processes running: children that wait on their standard input until the run ends.
#include "bench/support/RatioReporter.h"

#include <tlhelp32.h>
#include <windows.h>

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// `count` children of cat blocked on one pipe; they end when the pipe closes.
class Crowd {
public:
    explicit Crowd(int count) {
        int fds[2];
        if (::pipe(fds) != 0)
            std::abort();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        char cat[] = "cat";
        char* argv[] = {cat, nullptr};
        for (int i = 0; i < count; ++i) {
            pid_t pid = 0;
            if (posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ) == 0)
                children_.push_back(pid);
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[0]);
        input_ = fds[1];
    }
    ~Crowd() {
        ::close(input_);
        for (pid_t pid : children_)
            ::waitpid(pid, nullptr, 0);
    }

private:
    std::vector<pid_t> children_;
    int input_ = -1;
};

// The crowd of the size a benchmark asks for, kept while the next one asks for the same size.
void crowdOf(int count) {
    static std::unique_ptr<Crowd> crowd;
    static int size = -1;
    if (size == count)
        return;
    crowd.reset();
    crowd = std::make_unique<Crowd>(count);
    size = count;
}

size_t walkSnapshot() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    size_t threads = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        threads += entry.cntThreads + entry.szExeFile[0];
    CloseHandle(snapshot);
    return threads;
}

// The same facts read straight from /proc.
size_t readProc() {
    size_t threads = 0;
    DIR* proc = ::opendir("/proc");
    while (const dirent* e = ::readdir(proc)) {
        char* end = nullptr;
        std::strtoul(e->d_name, &end, 10);
        if (!e->d_name[0] || *end)
            continue;
        const std::string folder = std::string("/proc/") + e->d_name;
        std::ifstream in(folder + "/status");
        const std::string status{std::istreambuf_iterator<char>(in), {}};
        const size_t at = status.find("\nThreads:");
        const size_t parent = status.find("\nPPid:");
        if (at == std::string::npos || parent == std::string::npos)
            continue;
        char target[4096];
        const ssize_t n = ::readlink((folder + "/exe").c_str(), target, sizeof target);
        threads +=
            std::strtoul(status.c_str() + at + 9, nullptr, 10) + static_cast<size_t>(n > 0 ? target[0] : 0);
    }
    ::closedir(proc);
    return threads;
}

void BM_Snapshot(benchmark::State& state) {
    crowdOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(walkSnapshot());
}

void BM_ProcDirect(benchmark::State& state) {
    crowdOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(readProc());
}

} // namespace

// Each size's two benchmarks one after the other, on one crowd.
BENCHMARK(BM_Snapshot)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcDirect)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Snapshot)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcDirect)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("100 more processes, snapshot walk / /proc read (goal within 1.5)", "BM_Snapshot/100",
                     "BM_ProcDirect/100");
        r.printRatio("2,000 more processes, snapshot walk / /proc read (goal within 1.5)", "BM_Snapshot/2000",
                     "BM_ProcDirect/2000");
    });
}
