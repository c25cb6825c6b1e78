// A program run in a process of its own for tests and benchmarks: started with an argument
// vector and an environment (no shell in between), its output sent to a file, waited for by its
// PID; its exit status, CPU time and output are then at hand. A process still running when the
// object goes is stopped and reaped.
#pragma once
#include <string>
#include <vector>

#include <sys/types.h>

namespace QvTesting {

class ChildProcess {
public:
    // Which of the child's streams go to the output file; the others are this process's.
    enum class Streams { Output, OutputAndErrors };

    // Starts `argv[0]` (a path: no search of PATH) with `argv` and `environment` ("NAME=value"
    // entries), its standard output, and its errors too when asked, written to `outputFile`.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::string& outputFile, Streams streams = Streams::Output);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // This process's environment, as "NAME=value" entries.
    static std::vector<std::string> currentEnvironment();
    // This process's environment with `name` set to `value` (replacing any entry of that name).
    static std::vector<std::string> environmentWith(const std::string& name, const std::string& value);

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Waits for the child's end (once; later calls return the same): its exit status, or -1 when
    // it could not start or did not exit normally (a signal ended it).
    int wait();
    bool succeeded() { return wait() == 0; }
    // The signal that ended the child wait() reaped, 0 when it exited.
    int endSignal() const { return signal_; }
    // Ends a child still running with SIGTERM and waits for it.
    void stop();

    // The CPU seconds (user and system, its own waited-for children included) of the child that
    // wait() reaped.
    double cpuSeconds() const { return cpuSeconds_; }
    // What the child wrote to the output file.
    std::string output() const;

private:
    std::string outputFile_;
    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = -1;
    int signal_ = 0;
    double cpuSeconds_ = 0;
};

} // namespace QvTesting
