#include "fennick/StatusRecord.h"

#include "core/File.h"

#include "windows.h"

namespace Qvist {

namespace {

const wchar_t* fileName(StatusRecord record) {
    return record == StatusRecord::Download ? L"downloadstatus.log" : L"driverstatus.log";
}

const wchar_t* mutexName(StatusRecord record) {
    return record == StatusRecord::Download ? L"downloadstatus" : L"fennickdriverstatus";
}

// Holds the record's named mutex. A mutex its last holder left without releasing it (a download
// program that died) is taken as owned, so no reader waits for ever.
class RecordLock {
public:
    explicit RecordLock(StatusRecord record) : handle_(CreateMutexW(nullptr, FALSE, mutexName(record))) {
        if (handle_) {
            DWORD result = WaitForSingleObject(handle_, INFINITE);
            owned_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
        }
    }
    ~RecordLock() {
        if (owned_)
            ReleaseMutex(handle_);
        if (handle_)
            CloseHandle(handle_);
    }
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;
    bool owned() const { return owned_; }

private:
    HANDLE handle_;
    bool owned_ = false;
};

std::wstring recordPath(const std::wstring& userPath, StatusRecord record) {
    File folder(userPath + L"\\fennick");
    if (!folder.exists())
        folder.mkdir();
    return (folder / fileName(record));
}

} // namespace

char readStatusRecord(const std::wstring& userPath, StatusRecord record) {
    const std::wstring path = recordPath(userPath, record);
    char status = '3';
    RecordLock lock(record);
    if (!lock.owned())
        return status;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return status;
    char byte;
    DWORD read = 0;
    if (ReadFile(file, &byte, 1, &read, nullptr) && read == 1)
        status = byte;
    CloseHandle(file);
    return status;
}

void writeStatusRecord(const std::wstring& userPath, StatusRecord record, char status) {
    const std::wstring path = recordPath(userPath, record);
    RecordLock lock(record);
    if (!lock.owned())
        return;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, &status, 1, &written, nullptr);
    FlushFileBuffers(file);
    CloseHandle(file);
}

void setDriverStatus(std::wstring userPath, char status) {
    writeStatusRecord(userPath, StatusRecord::Driver, status);
}

} // namespace Qvist
