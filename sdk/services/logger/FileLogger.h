// A logger that appends its lines to a file, opened on the first line written.
#pragma once
#include "services/logger/Logger.h"

#include <windows.h>

#include <mutex>
#include <string>

namespace Qvist {
class File;
}

namespace Qvist::Services {

class FileLogger : public Logger {
public:
    explicit FileLogger(const File& file);
    explicit FileLogger(const std::string& path);
    FileLogger();
    ~FileLogger() override;

    // Opens `path` for appending, readable and writable by its owner only. True without
    // opening anything while the mask is 0; false when already open or when the open failed.
    bool open(const std::string& path);
    void flush() override;

    const std::string& path() const { return path_; }

protected:
    void init() override;
    void doPrint(const std::string& line) override;

private:
    std::string path_;
    std::mutex streamMutex_;
    HANDLE stream_ = INVALID_HANDLE_VALUE;
    std::once_flag openOnce_; // a failed open is not retried
};

} // namespace Qvist::Services
