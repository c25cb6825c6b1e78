// A process logger for tests: keeps every line, from any thread, and counts texts in them.
#pragma once
#include "services/logger/Logger.h"

#include <cstddef>
#include <mutex>
#include <string>

namespace QvTesting {

class CaptureLogger : public Qvist::Services::Logger {
public:
    // Installs a capturing logger as the process logger, with the level names of `levels`
    // ("warning|drvhandles").
    static Qvist::SmartPtr<CaptureLogger> install(const std::string& levels) {
        Qvist::SmartPtr<CaptureLogger> log(new CaptureLogger);
        log->setLogLevel(levels);
        Logger::setInstance(log);
        return log;
    }
    void flush() override {}
    std::string text() {
        std::lock_guard<std::mutex> g(mutex_);
        return text_;
    }
    void clear() {
        std::lock_guard<std::mutex> g(mutex_);
        text_.clear();
    }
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
        text_ += line;
    }

private:
    std::mutex mutex_;
    std::string text_;
};

} // namespace QvTesting
