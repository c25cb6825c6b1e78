// Tool Help over /proc: a snapshot lists every process whose folder /proc shows, its executable's
// base name (the name the file was started by, which keeps a program's ".exe" name), its thread
// count and its parent.
#include "KernelObject.h"
#include "ProcText.h"
#include "Utf.h"

#include "qvplatform/Processes.h"
#include "qvplatform/Text.h"
#include "tlhelp32.h"
#include "windows.h"

#include <dirent.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::atomic<size_t> snapshots{0};

struct ProcessRecord {
    DWORD id = 0;
    DWORD parent = 0;
    DWORD threads = 0;
    std::wstring exeFile;
};

class Snapshot : public QvWin32::KernelObject {
public:
    explicit Snapshot(std::vector<ProcessRecord> records) : records_(std::move(records)) {}
    void rewind() { cursor_ = 0; }
    // The entry at the cursor, which then moves on; null past the last one.
    const ProcessRecord* next() { return cursor_ < records_.size() ? &records_[cursor_++] : nullptr; }

private:
    const std::vector<ProcessRecord> records_;
    size_t cursor_ = 0;
};

// The value of a "Name:\t..." line of /proc/<pid>/status.
std::string statusValue(const std::string& status, const char* name) {
    const std::string key = std::string("\n") + name + ":";
    size_t at = ("\n" + status).find(key);
    if (at == std::string::npos)
        return {};
    at += key.size() - 1; // the text was searched with a line feed before it
    const size_t end = status.find('\n', at);
    std::string value = status.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const size_t start = value.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : value.substr(start);
}

// The process's record; false when it ended while it was read.
bool readProcess(const std::string& folder, DWORD id, ProcessRecord& record) {
    const std::string status = QvWin32::procText(folder + "/status");
    if (status.empty())
        return false;
    record.id = id;
    record.threads = static_cast<DWORD>(std::strtoul(statusValue(status, "Threads").c_str(), nullptr, 10));
    record.parent = static_cast<DWORD>(std::strtoul(statusValue(status, "PPid").c_str(), nullptr, 10));
    char target[4096];
    const ssize_t n = ::readlink((folder + "/exe").c_str(), target, sizeof target - 1);
    std::string name;
    if (n > 0) {
        std::string path(target, static_cast<size_t>(n));
        const std::string deleted = " (deleted)";
        if (path.size() > deleted.size() &&
            path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
            path.resize(path.size() - deleted.size());
        name = path.substr(path.find_last_of('/') + 1);
    } else {
        // A process of another user, or one without an executable: the kernel's short name.
        name = statusValue(status, "Name");
    }
    record.exeFile = QvWin32::fromUtf8(name);
    return true;
}

std::vector<ProcessRecord> runningProcesses() {
    std::vector<ProcessRecord> records;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return records;
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const unsigned long id = std::strtoul(entry->d_name, &end, 10);
        if (!entry->d_name[0] || *end)
            continue;
        ProcessRecord record;
        if (readProcess(std::string("/proc/") + entry->d_name, static_cast<DWORD>(id), record))
            records.push_back(std::move(record));
    }
    ::closedir(proc);
    return records;
}

BOOL step(HANDLE handle, LPPROCESSENTRY32W entry, bool first) {
    auto snapshot = QvWin32::HandleTable::get<Snapshot>(handle);
    if (!snapshot)
        return FALSE;
    if (!entry || entry->dwSize != sizeof(PROCESSENTRY32W)) {
        SetLastError(ERROR_BAD_LENGTH);
        return FALSE;
    }
    if (first)
        snapshot->rewind();
    const ProcessRecord* record = snapshot->next();
    if (!record) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    const DWORD size = entry->dwSize;
    *entry = PROCESSENTRY32W{};
    entry->dwSize = size;
    entry->th32ProcessID = record->id;
    entry->cntThreads = record->threads;
    entry->th32ParentProcessID = record->parent;
    QvPlatform::toUnits(record->exeFile, entry->szExeFile, MAX_PATH);
    return TRUE;
}

} // namespace

size_t QvPlatform::Processes::snapshotsTaken() {
    return snapshots.load();
}

extern "C" HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD) {
    if (flags != TH32CS_SNAPPROCESS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    ++snapshots;
    return QvWin32::HandleTable::insert(std::make_shared<Snapshot>(runningProcesses()));
}

extern "C" BOOL Process32FirstW(HANDLE snapshot, LPPROCESSENTRY32W entry) {
    return step(snapshot, entry, true);
}

extern "C" BOOL Process32NextW(HANDLE snapshot, LPPROCESSENTRY32W entry) {
    return step(snapshot, entry, false);
}
