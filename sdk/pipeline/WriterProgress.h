// How far the writer filters have got on the page writer thread, and whether they are to stop.
// The writing side counts a step before every call into a writer; the side that waits for the
// writers tells a slow writer (the count moves) from a stuck one (it does not) and names it.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

namespace Qvist {

class SubfilterCore;

class WriterProgress {
public:
    // Thrown on the writing side at the next call into a writer once writing is to stop.
    struct Stopped {};

    // Before a call into `writer`: counts a step and names it; throws Stopped when asked to stop.
    void enter(const SubfilterCore& writer) {
        if (stop_.load())
            throw Stopped{};
        current_.store(&writer);
        steps_.fetch_add(1);
    }
    uint64_t steps() const { return steps_.load(); }
    // The writer last entered (it stays alive while the writing side holds it).
    const SubfilterCore* current() const { return current_.load(); }

    void stop() { stop_.store(true); }
    bool stopped() const { return stop_.load(); }
    void reset() {
        stop_.store(false);
        current_.store(nullptr);
    }

private:
    std::atomic<uint64_t> steps_{0};
    std::atomic<const SubfilterCore*> current_{nullptr};
    std::atomic<bool> stop_{false};
};

} // namespace Qvist
