// A logger for tests that keeps every line it is given, from any thread: as a list of lines, as
// one text, and counted. Header-only, so test programs without the framework do not need it.
#pragma once
#include "services/logger/Logger.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace QvTesting {

class CaptureLogger : public Qvist::Services::Logger {
public:
    CaptureLogger() = default;
    // `levels`: the lower-case level names to write, separated by "|" ("warning|drvhandles").
    explicit CaptureLogger(const std::string& levels) { setLogLevel(levels); }

    // Installs a capturing logger as the process logger.
    static Qvist::SmartPtr<CaptureLogger> install(const std::string& levels) {
        Qvist::SmartPtr<CaptureLogger> log(new CaptureLogger(levels));
        Logger::setInstance(log);
        return log;
    }

    void flush() override {
        std::lock_guard<std::mutex> g(mutex_);
        ++flushes_;
    }
    int flushes() {
        std::lock_guard<std::mutex> g(mutex_);
        return flushes_;
    }
    std::vector<std::string> lines() {
        std::lock_guard<std::mutex> g(mutex_);
        return lines_;
    }
    std::string text() {
        std::string all;
        for (const std::string& line : lines())
            all += line;
        return all;
    }
    void clear() {
        std::lock_guard<std::mutex> g(mutex_);
        lines_.clear();
    }
    // How often `what` occurs in the text.
    size_t count(const std::string& what) {
        std::string all = text();
        size_t n = 0;
        for (size_t at = all.find(what); at != std::string::npos; at = all.find(what, at + 1))
            ++n;
        return n;
    }

protected:
    void doPrint(const std::string& line) override {
        std::lock_guard<std::mutex> g(mutex_);
        lines_.push_back(line);
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
    int flushes_ = 0;
};

// A line without its 23-character timestamp.
inline std::string withoutTimestamp(const std::string& line) {
    return line.size() > 23 ? line.substr(23) : line;
}

// A line's message: what follows its "] ", past the timestamp and the line's tags.
inline std::string messageOf(const std::string& line) {
    return line.substr(line.find("] ") + 2);
}

// The messages of every line the logger kept, in order.
inline std::vector<std::string> messagesOf(CaptureLogger& log) {
    std::vector<std::string> messages;
    for (const std::string& line : log.lines())
        messages.push_back(messageOf(line));
    return messages;
}

} // namespace QvTesting
