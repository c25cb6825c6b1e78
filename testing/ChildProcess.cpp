#include "testing/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace QvTesting {
namespace {

// The strings as the null-ended array of pointers that posix_spawn takes.
std::vector<char*> pointersTo(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const std::string& s : strings)
        pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                           const std::string& outputFile, Streams streams)
    : outputFile_(outputFile) {
    if (argv.empty())
        return;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (streams == Streams::OutputAndErrors)
        posix_spawn_file_actions_adddup2(&files, 1, 2);
    std::vector<char*> args = pointersTo(argv);
    std::vector<char*> variables = pointersTo(environment);
    pid_t child = -1;
    if (posix_spawn(&child, argv.front().c_str(), &files, nullptr, args.data(), variables.data()) == 0)
        pid_ = child;
    posix_spawn_file_actions_destroy(&files);
}

ChildProcess::~ChildProcess() {
    stop();
}

std::vector<std::string> ChildProcess::currentEnvironment() {
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v)
        variables.emplace_back(*v);
    return variables;
}

std::vector<std::string> ChildProcess::environmentWith(const std::string& name, const std::string& value) {
    const std::string prefix = name + "=";
    std::vector<std::string> variables = currentEnvironment();
    std::erase_if(variables, [&](const std::string& v) { return v.starts_with(prefix); });
    variables.push_back(prefix + value);
    return variables;
}

int ChildProcess::wait() {
    if (!started() || reaped_)
        return status_;
    int status = 0;
    struct rusage usage {};
    pid_t r;
    while ((r = ::wait4(pid_, &status, 0, &usage)) == -1 && errno == EINTR) {
    }
    reaped_ = true;
    if (r != pid_)
        return status_;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    cpuSeconds_ = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return status_;
}

void ChildProcess::stop() {
    if (started() && !reaped_)
        ::kill(pid_, SIGTERM);
    wait();
}

std::string ChildProcess::output() const {
    std::ifstream in(outputFile_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace QvTesting
