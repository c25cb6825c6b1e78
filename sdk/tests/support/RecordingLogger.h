// A logger for tests that keeps every line it is given.
#pragma once
#include "services/logger/Logger.h"

#include <mutex>
#include <string>
#include <vector>

namespace QvTesting {

class RecordingLogger : public Qvist::Services::Logger {
public:
    // `levels`: the lower-case level names to write, separated by "|".
    explicit RecordingLogger(const std::string& levels) { setLogLevel(levels); }
    void flush() override {}
    std::vector<std::string> lines() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

protected:
    void doPrint(const std::string& line) override {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// A line without its 23-character timestamp.
inline std::string withoutTimestamp(const std::string& line) {
    return line.size() > 23 ? line.substr(23) : line;
}

} // namespace QvTesting
