// The process table: OpenProcess and the native layer's process queries
// (NtQueryInformationProcess, ZwQueryInformationProcess) answer from it. This process is in it
// with its real parent and image unless a test replaces it. A process the table does not hold is
// opened when it runs and the caller asks to wait for it (SYNCHRONIZE): its handle is signalled
// once it has ended, as its process descriptor tells.
#include "KernelObject.h"
#include "ProcText.h"
#include "Utf.h"
#include "Waitable.h"

#include "qvplatform/Immortal.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Processes.h"
#include "windows.h"
#include "winternl.h"

#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using QvPlatform::Processes::ProcessEntry;

// Entries added through QvPlatform::Processes, keyed by process id. The lock is held for each read
// or change of the map.
struct Table {
    std::mutex lock;
    std::map<uint32_t, ProcessEntry> entries;
};
// Built on first use and kept by Immortal, so a call late in the process's exit still finds it.
Table& table() {
    static QvPlatform::Immortal<Table> t;
    return t.get();
}

// What a process handle stands for: a copy of the entry as it was at opening. Changes to the table
// afterwards do not reach handles already open.
class OpenedProcess : public QvWin32::Waitable {
public:
    // `descriptor`: the process descriptor of a real process, owned; -1 for a table entry, whose
    // handle is never signalled.
    explicit OpenedProcess(ProcessEntry entry, int descriptor = -1)
        : entry(std::move(entry)), descriptor_(descriptor) {}
    ~OpenedProcess() override {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    // Polls with a timeout of 0, so it returns at once. A process descriptor becomes readable when
    // its process ends; until then, and for a descriptor of -1, there is nothing to acquire.
    std::optional<DWORD> tryAcquire(DWORD) override {
        pollfd ended{descriptor_, POLLIN, 0};
        if (descriptor_ >= 0 && ::poll(&ended, 1, 0) > 0)
            return WAIT_OBJECT_0;
        return std::nullopt;
    }
    // Acquiring takes nothing away, since an ended process stays ended, so there is nothing to
    // give back.
    void undoAcquire(DWORD) override {}
    // Nothing in this class announces the end of a process. With a descriptor, only another
    // tryAcquire can notice it.
    bool needsPolling() const override { return descriptor_ >= 0; }

    const ProcessEntry entry;

private:
    const int descriptor_;
};

// A Windows path in the kernel's form: the drive becomes the volume's device.
std::wstring deviceForm(const std::wstring& path) {
    // The drive letter gives the volume number: C is 'C' - 'A' + 1 = 3, so C:\x\a.exe becomes
    // \Device\HarddiskVolume3\x\a.exe. A path without a drive is returned unchanged.
    if (path.size() >= 2 && path[1] == L':') {
        const wchar_t drive = static_cast<wchar_t>(std::towupper(path[0]));
        return L"\\Device\\HarddiskVolume" + std::to_wstring(drive - L'A' + 1) + path.substr(2);
    }
    return path;
}

ProcessEntry ownProcess() {
    ProcessEntry own;
    own.id = static_cast<uint32_t>(getpid());
    own.parent = static_cast<uint32_t>(getppid());
    own.imagePath =
        deviceForm(QvPlatform::Paths::toWindows(std::filesystem::read_symlink("/proc/self/exe").string()));
    return own;
}

// Returns a copy, which stays valid after the lock is released. Added entries come first, so one
// with this process's id hides the real process until it is removed.
std::optional<ProcessEntry> find(uint32_t id) {
    Table& t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    if (auto it = t.entries.find(id); it != t.entries.end())
        return it->second;
    if (id == static_cast<uint32_t>(getpid()))
        return ownProcess();
    return std::nullopt;
}

// Both native entry points end here. The output length is reported before the buffer is checked,
// so a caller can ask with a length of 0, allocate, and call again.
NTSTATUS queryProcess(HANDLE process, PROCESSINFOCLASS informationClass, PVOID information, ULONG length,
                      PULONG returnLength) {
    std::shared_ptr<OpenedProcess> opened;
    // The pseudo handle is not looked up in the handle table. It gets a temporary object from the
    // current table entry, so unlike an opened handle it follows later changes.
    if (process == GetCurrentProcess()) {
        if (auto own = find(static_cast<uint32_t>(getpid())))
            opened = std::make_shared<OpenedProcess>(*own);
    } else {
        // The cast also gives null for a handle to another kind of object, which then counts as
        // invalid.
        opened = std::dynamic_pointer_cast<OpenedProcess>(QvWin32::HandleTable::find(process));
    }
    if (!opened)
        return STATUS_INVALID_HANDLE;
    if (informationClass == ProcessBasicInformation) {
        if (returnLength)
            *returnLength = sizeof(PROCESS_BASIC_INFORMATION);
        if (length != sizeof(PROCESS_BASIC_INFORMATION))
            return STATUS_INFO_LENGTH_MISMATCH;
        if (!information)
            return STATUS_INVALID_PARAMETER;
        PROCESS_BASIC_INFORMATION basic{};
        basic.UniqueProcessId = opened->entry.id;
        basic.InheritedFromUniqueProcessId = opened->entry.parent;
        std::memcpy(information, &basic, sizeof basic);
        return STATUS_SUCCESS;
    }
    if (informationClass == ProcessImageFileName) {
        const std::u16string text(opened->entry.imagePath.begin(), opened->entry.imagePath.end());
        const size_t bytes = text.size() * sizeof(char16_t);
        // The header, the text and its terminator share the caller's buffer. With a 16-byte
        // UNICODE_STRING, a path of 10 units needs 16 + 20 + 2 = 38 bytes.
        const size_t needed = sizeof(UNICODE_STRING) + bytes + sizeof(char16_t);
        if (returnLength)
            *returnLength = static_cast<ULONG>(needed);
        // MaximumLength is a USHORT and includes the terminator: 0xFFFC + 2 still fits, while
        // 0xFFFE + 2 would wrap to 0.
        if (length < needed || bytes > 0xFFFC)
            return STATUS_INFO_LENGTH_MISMATCH;
        if (!information)
            return STATUS_INVALID_PARAMETER;
        auto* name = static_cast<UNICODE_STRING*>(information);
        // The text starts right behind the header, and Buffer points into the caller's own memory,
        // so there is nothing extra to free.
        auto* buffer = reinterpret_cast<char16_t*>(name + 1);
        std::memcpy(buffer, text.data(), bytes);
        buffer[text.size()] = u'\0';
        name->Length = static_cast<USHORT>(bytes);
        name->MaximumLength = static_cast<USHORT>(bytes + sizeof(char16_t));
        name->Buffer = buffer;
        return STATUS_SUCCESS;
    }
    return STATUS_INVALID_INFO_CLASS;
}

// A running process of the system, by its process descriptor; null when there is none.
HANDLE openRunning(DWORD processId) {
    if (processId == 0)
        return nullptr;
    const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(processId), 0));
    if (descriptor < 0)
        return nullptr;
    ProcessEntry entry;
    entry.id = processId;
    const std::string status = QvWin32::procText("/proc/" + std::to_string(processId) + "/status");
    // The leading newline ties the match to the start of a line. The 6 skipped below is the length
    // of the searched text, and strtoul passes over the blanks before the number.
    const size_t parent = status.find("\nPPid:");
    if (parent != std::string::npos)
        entry.parent = static_cast<uint32_t>(std::strtoul(status.c_str() + parent + 6, nullptr, 10));
    // The link can be unreadable, for example for another user's process. The error code form does
    // not throw then, and the image path stays empty.
    std::error_code failed;
    const auto image = std::filesystem::read_symlink("/proc/" + std::to_string(processId) + "/exe", failed);
    if (!failed)
        entry.imagePath = deviceForm(QvPlatform::Paths::toWindows(image.string()));
    // The descriptor now belongs to the object, whose destructor closes it.
    return QvWin32::HandleTable::insert(std::make_shared<OpenedProcess>(std::move(entry), descriptor));
}

} // namespace

namespace QvPlatform::Processes {

// Replaces an entry that has the same id.
void addProcess(const ProcessEntry& entry) {
    Table& t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    t.entries[entry.id] = entry;
}

// Removing an entry with this process's own id brings the real one back in find.
void removeProcess(uint32_t id) {
    Table& t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    t.entries.erase(id);
}

void clearProcesses() {
    Table& t = table();
    std::lock_guard<std::mutex> hold(t.lock);
    t.entries.clear();
}

} // namespace QvPlatform::Processes

// The table is asked first, so an entry there hides a running process with the same id, and its
// handle is never signalled. Without SYNCHRONIZE, a process outside the table fails with
// ERROR_INVALID_PARAMETER even if it runs.
extern "C" HANDLE OpenProcess(DWORD desiredAccess, BOOL, DWORD processId) {
    std::optional<ProcessEntry> entry = find(processId);
    if (!entry && (desiredAccess & SYNCHRONIZE))
        if (HANDLE running = openRunning(processId))
            return running;
    if (!entry) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!entry->openable) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return QvWin32::HandleTable::insert(std::make_shared<OpenedProcess>(*entry));
}

extern "C" NTSTATUS NtQueryInformationProcess(HANDLE process, PROCESSINFOCLASS informationClass,
                                              PVOID information, ULONG length, PULONG returnLength) {
    return queryProcess(process, informationClass, information, length, returnLength);
}

extern "C" NTSTATUS ZwQueryInformationProcess(HANDLE process, PROCESSINFOCLASS informationClass,
                                              PVOID information, ULONG length, PULONG returnLength) {
    return queryProcess(process, informationClass, information, length, returnLength);
}
