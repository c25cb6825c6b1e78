// A job and its reference timed in alternating rounds on one thread, by the thread's CPU time (or
// by the wall clock, for a job whose work runs on other threads too; or by the CPU time of the
// process and the child processes it waited for, for a job that works in a child), so that a
// change in the machine's load, or in what shares the core, falls on both alike. Each round times
// both sides, the side that goes first alternating from round to round; the ratio is the median
// of the rounds' ratios.
#pragma once
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace QvBench {

// The CPU seconds of this process and of its children that have ended and been waited for.
inline double processAndChildrenCpuSeconds() {
    double seconds = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        for (const timeval& t : {usage.ru_utime, usage.ru_stime})
            seconds += static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    }
    return seconds;
}

class PairedRounds {
public:
    enum class Clock { ThreadCpu, Wall, ProcessAndChildren };
    explicit PairedRounds(Clock clock = Clock::ThreadCpu) : clock_(clock) {}

    template <class Job, class Reference> void round(Job&& job, Reference&& reference) {
        double jobTime, referenceTime;
        if (ratios_.size() % 2 == 0) {
            jobTime = timed(job);
            referenceTime = timed(reference);
        } else {
            referenceTime = timed(reference);
            jobTime = timed(job);
        }
        ratios_.push_back(referenceTime > 0 ? jobTime / referenceTime : 0);
    }

    // A round whose sides report their own cost in seconds (a job that times only part of what
    // it runs, a child process's CPU), the side that goes first alternating as in round.
    template <class Job, class Reference> void measuredRound(Job&& job, Reference&& reference) {
        double jobTime, referenceTime;
        if (ratios_.size() % 2 == 0) {
            jobTime = job();
            referenceTime = reference();
        } else {
            referenceTime = reference();
            jobTime = job();
        }
        ratios_.push_back(referenceTime > 0 ? jobTime / referenceTime : 0);
    }

    size_t rounds() const { return ratios_.size(); }
    // The median of the rounds' ratios (job / reference); 0 before the first round.
    double ratio() const {
        if (ratios_.empty())
            return 0;
        std::vector<double> sorted = ratios_;
        const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
        std::nth_element(sorted.begin(), middle, sorted.end());
        return *middle;
    }
    // "label in alternating rounds (median of N): ratio", nothing before the first round.
    void print(const char* label) const {
        if (!ratios_.empty())
            std::printf("%s in alternating rounds (median of %zu): %.2f\n", label, rounds(), ratio());
    }

private:
    template <class Side> double timed(Side&& side) const {
        const double start = seconds();
        side();
        return seconds() - start;
    }
    double seconds() const {
        if (clock_ == Clock::ProcessAndChildren)
            return processAndChildrenCpuSeconds();
        timespec now{};
        clock_gettime(clock_ == Clock::Wall ? CLOCK_MONOTONIC : CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    Clock clock_;
    std::vector<double> ratios_;
};

} // namespace QvBench
