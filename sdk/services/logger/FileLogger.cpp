#include "services/logger/FileLogger.h"

#include "core/File.h"
#include "core/OwnerOnly.h"
#include "core/TextConv.h"
#include "services/logger/LoggerEvents.h"

namespace Qvist::Services {

FileLogger::FileLogger(const File& file) : path_(narrow(std::wstring(file))) {}
FileLogger::FileLogger(const std::string& path) : path_(path) {}
FileLogger::FileLogger() = default;

FileLogger::~FileLogger() {
    if (stream_ != INVALID_HANDLE_VALUE)
        CloseHandle(stream_);
}

bool FileLogger::open(const std::string& path) {
    if (getLogLevel() == 0)
        return true;
    std::lock_guard<std::mutex> lock(streamMutex_);
    if (stream_ != INVALID_HANDLE_VALUE)
        return false;
    File file(path);
    std::wstring wide = file;
    if (!path.empty()) {
        File folder = file.path();
        if (!std::wstring(folder).empty() && !folder.exists())
            folder.mkdirs();
        OwnerOnly ownerOnly;
        if (!file.exists()) {
            HANDLE created = CreateFileW(wide.c_str(), GENERIC_ALL, 0, ownerOnly.attributes(), CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
            if (created != INVALID_HANDLE_VALUE)
                CloseHandle(created);
        }
        if (file.exists())
            ownerOnly.restrict(wide);
        stream_ = CreateFileW(wide.c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, ownerOnly.attributes(),
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (stream_ == INVALID_HANDLE_VALUE) {
        LoggerEvents::report(EVENTLOG_ERROR_TYPE, L"File could not be opened!");
        return false;
    }
    return true;
}

// The file is opened once: threads writing their first lines at once wait for that one try.
void FileLogger::init() {
    if (getLogLevel() == 0 || ready())
        return;
    std::call_once(openOnce_, [this] { setReady(open(path_)); });
}

void FileLogger::doPrint(const std::string& line) {
    init();
    if (!ready())
        return;
    std::lock_guard<std::mutex> lock(streamMutex_);
    DWORD written = 0;
    if (!line.empty())
        WriteFile(stream_, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

// Every line goes to the system as it is written; nothing is held back.
void FileLogger::flush() {}

} // namespace Qvist::Services
