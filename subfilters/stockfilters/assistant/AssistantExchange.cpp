#include "assistant/AssistantExchange.h"

#include "core/TextConv.h"
#include "qvplatform/CommandLineQuoting.h"
#include "qvplatform/Threads.h"

#include <windows.h>

#include <atomic>
#include <cwctype>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace Qvist::Stock {
namespace {

constexpr int kNameDraws = 16;
constexpr uint32_t kEndWaitMilliseconds = 5000;

// A handle closed on every way out.
class Handle {
public:
    explicit Handle(HANDLE h = nullptr) : h_(h) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    void reset(HANDLE h = nullptr) {
        if (h_ && h_ != INVALID_HANDLE_VALUE)
            CloseHandle(h_);
        h_ = h;
    }
    HANDLE get() const { return h_; }
    explicit operator bool() const { return h_ && h_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE h_;
};

// The section of one request, with its view; gone (and its name free) when it goes.
struct Section {
    Handle mapping;
    void* view = nullptr;
    std::wstring name;
    ~Section() {
        if (view)
            UnmapViewOfFile(view);
    }
};

std::wstring decimal(uint64_t value) {
    return std::to_wstring(value);
}

std::wstring joined(std::wstring folder, const std::wstring& name) {
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/')
        folder += L'\\';
    return folder + name;
}

bool fileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring temporaryFolder() {
    const DWORD size = GetEnvironmentVariableW(L"TMP", nullptr, 0);
    if (size == 0)
        return {};
    std::vector<wchar_t> buffer(size);
    const DWORD got = GetEnvironmentVariableW(L"TMP", buffer.data(), size);
    return got > 0 && got < size ? std::wstring(buffer.data(), got) : std::wstring();
}

// A section of a name no one else uses, its result file not there either; false when none
// could be made.
bool makeSection(const AssistantRequest& request, const std::wstring& tmp, Section& section,
                 std::string& failure) {
    const std::wstring prefix = widen(request.sectionPrefix);
    for (int draw = 0; draw < kNameDraws; ++draw) {
        const std::wstring name = prefix + decimal(freshNumber());
        if (fileExists(joined(tmp, name + L".tmp")))
            continue;
        HANDLE h = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      static_cast<DWORD>(request.record.size()), name.c_str());
        if (!h) {
            failure = "the shared-memory section could not be made";
            return false;
        }
        if (GetLastError() == ERROR_ALREADY_EXISTS) {
            CloseHandle(h);
            continue;
        }
        section.mapping.reset(h);
        section.name = name;
        section.view = MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, request.record.size());
        if (!section.view) {
            failure = "the shared-memory section could not be mapped";
            return false;
        }
        std::memcpy(section.view, request.record.data(), request.record.size());
        return true;
    }
    failure = "no free shared-memory section name was found";
    return false;
}

// Reads the whole file when it is at most `limit` bytes, then deletes it.
bool readAndDelete(const std::wstring& path, size_t limit, std::string& bytes, std::string& failure) {
    const bool ok = readWholeFile(path, limit, bytes, failure);
    DeleteFileW(path.c_str());
    return ok;
}

} // namespace

bool readWholeFile(const std::wstring& path, size_t limit, std::string& bytes, std::string& failure) {
    Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        failure = "the file " + narrow(path) + " is not there";
        return false;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
        static_cast<uint64_t>(size.QuadPart) > limit) {
        failure = "the file " + narrow(path) + " is larger than " + std::to_string(limit) + " bytes";
        return false;
    }
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    if (!bytes.empty() &&
        (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) ||
         got != bytes.size())) {
        failure = "the file " + narrow(path) + " could not be read";
        return false;
    }
    return true;
}

uint64_t freshNumber() {
    static std::atomic<uint32_t> counter{0};
    thread_local std::mt19937 random(std::random_device{}());
    const uint64_t pid = GetCurrentProcessId();
    const uint64_t count = counter.fetch_add(1);
    return (pid << 32) ^ (count << 16) ^ random();
}

bool isAbsolutePath(const std::wstring& path) {
    const bool drive = path.size() >= 3 && std::iswalpha(path[0]) && path[1] == L':' &&
                       (path[2] == L'\\' || path[2] == L'/');
    const bool unc =
        path.size() >= 3 && (path[0] == L'\\' || path[0] == L'/') && (path[1] == L'\\' || path[1] == L'/');
    return drive || unc;
}

bool runAssistant(const AssistantRun& request, std::string& failure) {
    if (request.folder.empty()) {
        failure = "the install folder is not set";
        return false;
    }
    if (!isAbsolutePath(request.folder)) {
        failure = "the install folder " + narrow(request.folder) + " is not an absolute path";
        return false;
    }
    const std::wstring program = joined(request.folder, request.program);
    std::wstring commandLine = QvPlatform::Processes::quoteCommandLineArgument(program);
    for (const std::wstring& argument : request.arguments)
        commandLine += L" " + QvPlatform::Processes::quoteCommandLineArgument(argument);
    commandLine += request.lineEnd;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (request.hidden) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_HIDE;
    }
    PROCESS_INFORMATION process{};
    const wchar_t* workingFolder = request.workingFolder.empty() ? nullptr : request.workingFolder.c_str();
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workingFolder, &startup, &process)) {
        failure = "the assistant " + narrow(program) + " could not be started (error " +
                  std::to_string(GetLastError()) + ")";
        return false;
    }
    Handle processHandle(process.hProcess), threadHandle(process.hThread);
    const uint32_t bound = QvPlatform::scaledTimeout(request.waitMilliseconds);
    if (WaitForSingleObject(process.hProcess, bound) == WAIT_OBJECT_0)
        return true;
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, QvPlatform::scaledTimeout(kEndWaitMilliseconds));
    failure = "the assistant did not finish within " + std::to_string(bound) + " ms and was ended";
    return false;
}

std::string cutUtf8(const std::string& text, size_t limit) {
    if (text.size() <= limit)
        return text;
    size_t end = limit;
    // Back off over continuation bytes to the start of the sequence that crosses the limit.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

AssistantReply exchangeWithAssistant(const AssistantRequest& request) {
    AssistantReply reply;
    if (!isAbsolutePath(request.folder)) {
        reply.failure = request.folder.empty()
                            ? "the install folder is not set"
                            : "the install folder " + narrow(request.folder) + " is not an absolute path";
        return reply;
    }
    const std::wstring tmp = temporaryFolder();
    if (tmp.empty()) {
        reply.failure = "the temporary folder (TMP) is not set";
        return reply;
    }
    if (request.record.empty()) {
        reply.failure = "the request is empty";
        return reply;
    }
    Section section;
    if (!makeSection(request, tmp, section, reply.failure))
        return reply;
    reply.section = section.name;

    const AssistantRun run{
        request.folder, request.program, {request.verb, section.name, tmp}, request.waitMilliseconds};
    const std::wstring result = joined(tmp, section.name + L".tmp");
    if (!runAssistant(run, reply.failure)) {
        DeleteFileW(result.c_str());
        return reply;
    }
    // The section is kept until the result file is gone, so its name stays reserved.
    reply.delivered = readAndDelete(result, request.resultLimit, reply.result, reply.failure);
    return reply;
}

} // namespace Qvist::Stock
