// A job and its reference timed in alternating rounds on one thread, by the thread's CPU time (or
// by the wall clock, for a job whose work runs on other threads too), so that a change in the
// machine's load, or in what shares the core, falls on both alike. Each round times both sides,
// the side that goes first alternating from round to round; the ratio is the median of the
// rounds' ratios.
#pragma once
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace QvBench {

class PairedRounds {
public:
    enum class Clock { ThreadCpu, Wall };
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
        timespec now{};
        clock_gettime(clock_ == Clock::Wall ? CLOCK_MONOTONIC : CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    Clock clock_;
    std::vector<double> ratios_;
};

} // namespace QvBench
