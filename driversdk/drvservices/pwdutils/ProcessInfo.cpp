// Which application prints: the print system's execution data, the native process queries and
// the foreground window.
#include "pwdutils/SystemInfo.h"

#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cwctype>
#include <vector>

namespace Qvist {

namespace {

constexpr uint32_t kNoParent = 0xFFFFFFFF;
constexpr ULONG kImageNameBytes = 528;
constexpr DWORD kQueryAccess = PROCESS_QUERY_INFORMATION | PROCESS_VM_READ;

struct ExecutionData {
    bool exists = false;    // the spooler client offers the function
    bool succeeded = false; // and it answered
    PRINT_EXECUTION_DATA data{};
};

ExecutionData printExecutionData() {
    ExecutionData result;
    HMODULE spooler = GetModuleHandleW(L"Winspool.drv");
    auto query = spooler ? reinterpret_cast<PFN_GETPRINTEXECUTIONDATA>(
                               reinterpret_cast<void (*)()>(GetProcAddress(spooler, "GetPrintExecutionData")))
                         : nullptr;
    if (!query)
        return result;
    result.exists = true;
    result.succeeded = query(&result.data);
    if (!result.succeeded)
        result.data = PRINT_EXECUTION_DATA{};
    return result;
}

PFN_NTQUERYINFORMATIONPROCESS nativeQuery() {
    HMODULE native = GetModuleHandleW(L"ntdll");
    if (!native)
        return nullptr;
    for (const char* name : {"ZwQueryInformationProcess", "NtQueryInformationProcess"})
        if (FARPROC found = GetProcAddress(native, name))
            return reinterpret_cast<PFN_NTQUERYINFORMATIONPROCESS>(reinterpret_cast<void (*)()>(found));
    return nullptr;
}

// An open process handle, closed with the object.
class OpenProcessHandle {
public:
    explicit OpenProcessHandle(DWORD id) : handle_(OpenProcess(kQueryAccess, FALSE, id)) {}
    ~OpenProcessHandle() {
        if (handle_)
            CloseHandle(handle_);
    }
    OpenProcessHandle(const OpenProcessHandle&) = delete;
    OpenProcessHandle& operator=(const OpenProcessHandle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

BOOL CALLBACK rememberOtherProcess(HWND child, LPARAM param) {
    auto* ids = reinterpret_cast<std::pair<DWORD, DWORD>*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(child, &process);
    if (process != ids->first)
        ids->second = process;
    return TRUE;
}

// The process behind the foreground window: the last child window of another process than the
// window's own, else the window's own process. Without a foreground window, this process.
DWORD foregroundSearch() {
    HWND foreground = GetForegroundWindow();
    if (!foreground)
        return GetCurrentProcessId();
    std::pair<DWORD, DWORD> ids{0, 0};
    GetWindowThreadProcessId(foreground, &ids.first);
    ids.second = ids.first;
    EnumChildWindows(foreground, rememberOtherProcess, reinterpret_cast<LPARAM>(&ids));
    return ids.second;
}

// The image file name of an open process. The kernel's counted text is not terminated: it is
// taken by its length, and asked for again with the size the first answer needs when the
// path is longer than the usual buffer.
std::wstring queryImageName(PFN_NTQUERYINFORMATIONPROCESS query, HANDLE process) {
    std::vector<uint64_t> buffer(kImageNameBytes / sizeof(uint64_t));
    ULONG needed = 0;
    NTSTATUS status = query(process, ProcessImageFileName, buffer.data(), kImageNameBytes, &needed);
    if (status == STATUS_INFO_LENGTH_MISMATCH && needed > kImageNameBytes) {
        buffer.assign((needed + sizeof(uint64_t) - 1) / sizeof(uint64_t), 0);
        status = query(process, ProcessImageFileName, buffer.data(),
                       static_cast<ULONG>(buffer.size() * sizeof(uint64_t)), &needed);
    }
    if (!NT_SUCCESS(status))
        return {};
    const auto* name = reinterpret_cast<const UNICODE_STRING*>(buffer.data());
    if (!name->Buffer)
        return {};
    return std::wstring(name->Buffer, name->Buffer + name->Length / sizeof(char16_t));
}

// Whether the process opens, and its image file name when it does.
bool imageNameOf(DWORD id, std::wstring& name) {
    OpenProcessHandle process(id);
    if (!process.get())
        return false;
    PFN_NTQUERYINFORMATIONPROCESS query = nativeQuery();
    name = query ? queryImageName(query, process.get()) : std::wstring();
    return true;
}

bool isPrintHost(const std::wstring& image) {
    const size_t slash = image.find_last_of(L"\\/");
    std::wstring last = image.substr(slash == std::wstring::npos ? 0 : slash + 1);
    std::transform(last.begin(), last.end(), last.begin(), [](wchar_t c) { return std::towlower(c); });
    return last == L"splwow64.exe";
}

} // namespace

int32_t GetAppProcessID() {
    const ExecutionData execution = printExecutionData();
    return execution.succeeded ? static_cast<int32_t>(execution.data.clientAppPID) : 0;
}

uint32_t GetParentProcessID(uint32_t processId) {
    OpenProcessHandle process(processId);
    PFN_NTQUERYINFORMATIONPROCESS query = nativeQuery();
    if (!process.get() || !query)
        return kNoParent;
    PROCESS_BASIC_INFORMATION basic{};
    if (!NT_SUCCESS(query(process.get(), ProcessBasicInformation, &basic, sizeof basic, nullptr)))
        return kNoParent;
    return static_cast<uint32_t>(basic.InheritedFromUniqueProcessId);
}

std::wstring getCurrentAppProcessName() {
    const ExecutionData execution = printExecutionData();
    DWORD id = 0;
    if (execution.exists) {
        id = execution.data.clientAppPID;
        if (id == 0)
            id = execution.data.context == PRINT_EXECUTION_CONTEXT_WOW64 ? foregroundSearch()
                                                                         : GetCurrentProcessId();
    } else {
        id = GetCurrentProcessId();
        if (id == 0)
            id = foregroundSearch();
        std::wstring own;
        if (imageNameOf(id, own)) {
            if (!isPrintHost(own))
                return own;
            id = foregroundSearch();
        }
    }
    std::wstring name;
    return imageNameOf(id, name) ? name : std::wstring();
}

std::string getAppProcessName() {
    const std::wstring name = getCurrentAppProcessName();
    if (name.empty())
        return {};
    const int length = static_cast<int>(name.size());
    const int bytes = WideCharToMultiByte(CP_ACP, 0, name.c_str(), length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return {};
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, name.c_str(), length, out.data(), bytes, nullptr, nullptr);
    return out;
}

std::string getUniqueFileID() {
    const ExecutionData execution = printExecutionData();
    DWORD process = execution.succeeded ? execution.data.clientAppPID : 0;
    DWORD thread = 0;
    if (process == 0) {
        if (HWND window = GetForegroundWindow()) {
            while (HWND parent = GetParent(window))
                window = parent;
            thread = GetWindowThreadProcessId(window, nullptr);
        }
        process = GetCurrentProcessId();
    }
    return std::to_string(process) + "." + std::to_string(thread);
}

} // namespace Qvist
