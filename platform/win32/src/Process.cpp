// Processes over posix_spawn. The command line is split by the Windows rules so that a program
// sees the arguments a Windows program would; every call is recorded for tests.
#include "FileObject.h"
#include "Utf.h"
#include "Waitable.h"

#include "processthreadsapi.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Processes.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace QvWin32 {
namespace {

// A child process; waiting for it polls waitpid, as nothing announces its end.
class Process : public Waitable {
public:
    explicit Process(pid_t pid) : pid_(pid) {}
    ~Process() override {
        if (!reaped_) {
            pid_t pid = pid_;
            std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
        }
    }
    std::optional<DWORD> tryAcquire(DWORD) override {
        if (!poll())
            return std::nullopt;
        return WAIT_OBJECT_0;
    }
    void undoAcquire(DWORD) override {}
    bool needsPolling() const override { return true; }
    // With the wait lock held: true once the child has ended.
    bool poll() {
        if (reaped_)
            return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_)
            return false;
        reaped_ = true;
        exitCode_ = terminatedWith_     ? *terminatedWith_
                    : WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status))
                                        : 1;
        return true;
    }
    DWORD exitCode() const { return reaped_ ? exitCode_ : STILL_ACTIVE; }
    // With the wait lock held: kills the child; once it is reaped its exit code is `code`.
    bool terminate(DWORD code) {
        if (reaped_)
            return false;
        if (::kill(pid_, SIGKILL) != 0)
            return false;
        terminatedWith_ = code;
        return true;
    }
    pid_t pid() const { return pid_; }

private:
    const pid_t pid_;
    bool reaped_ = false;
    DWORD exitCode_ = 0;
    std::optional<DWORD> terminatedWith_;
};

class PrimaryThread : public KernelObject {};

struct Record {
    std::mutex lock;
    std::vector<QvPlatform::Processes::Started> started;
    DWORD failure = 0;
};
Record& record() {
    static Record* r = new Record;
    return *r;
}

bool isBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

// The first argument names the program: quotes group, backslashes are plain characters.
size_t splitProgram(const std::wstring& line, std::vector<std::wstring>& out) {
    size_t i = 0;
    std::wstring arg;
    bool quoted = false;
    for (; i < line.size(); ++i) {
        wchar_t c = line[i];
        if (c == L'"')
            quoted = !quoted;
        else if (isBlank(c) && !quoted)
            break;
        else
            arg += c;
    }
    out.push_back(arg);
    return i;
}

// This process's environment, with the raw command line handed to the child in place of any
// the process itself was given.
std::vector<std::string> withCommandLine(const std::wstring& commandLine) {
    const std::string name = std::string(QvPlatform::Processes::kCommandLineVariable) + "=";
    std::vector<std::string> out;
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, name.c_str(), name.size()) != 0)
            out.emplace_back(*e);
    out.push_back(name + toUtf8(commandLine));
    return out;
}

} // namespace
} // namespace QvWin32

namespace QvPlatform::Processes {

std::vector<std::wstring> splitCommandLine(const std::wstring& line) {
    std::vector<std::wstring> out;
    if (line.empty())
        return out;
    size_t i = QvWin32::splitProgram(line, out);
    while (i < line.size()) {
        while (i < line.size() && QvWin32::isBlank(line[i]))
            ++i;
        if (i == line.size())
            break;
        std::wstring arg;
        bool quoted = false;
        while (i < line.size() && (quoted || !QvWin32::isBlank(line[i]))) {
            size_t slashes = 0;
            while (i < line.size() && line[i] == L'\\') {
                ++slashes;
                ++i;
            }
            if (i < line.size() && line[i] == L'"') {
                arg.append(slashes / 2, L'\\');
                if (slashes % 2) {
                    arg += L'"';
                } else if (quoted && i + 1 < line.size() && line[i + 1] == L'"') {
                    arg += L'"'; // "" inside quotes is one literal quote
                    ++i;
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                arg.append(slashes, L'\\');
                if (i < line.size() && (quoted || !QvWin32::isBlank(line[i])))
                    arg += line[i++];
            }
        }
        out.push_back(arg);
    }
    return out;
}

std::vector<Started> started() {
    auto& r = QvWin32::record();
    std::lock_guard<std::mutex> hold(r.lock);
    return r.started;
}

void clear() {
    auto& r = QvWin32::record();
    std::lock_guard<std::mutex> hold(r.lock);
    r.started.clear();
    r.failure = 0;
}

void failWith(uint32_t error) {
    auto& r = QvWin32::record();
    std::lock_guard<std::mutex> hold(r.lock);
    r.failure = error;
}

} // namespace QvPlatform::Processes

using namespace QvWin32;

extern "C" BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES,
                               LPSECURITY_ATTRIBUTES, BOOL inheritHandles, DWORD creationFlags, LPVOID,
                               LPCWSTR currentDirectory, LPSTARTUPINFOW startupInfo,
                               LPPROCESS_INFORMATION processInformation) {
    QvPlatform::Processes::Started call;
    call.application = applicationName ? applicationName : L"";
    call.commandLine = commandLine ? commandLine : L"";
    call.arguments = QvPlatform::Processes::splitCommandLine(call.commandLine);
    call.inheritHandles = inheritHandles != FALSE;
    call.creationFlags = creationFlags;
    if (startupInfo) {
        call.startupFlags = startupInfo->dwFlags;
        call.showWindow = startupInfo->wShowWindow;
    }
    Record& r = record();
    auto finish = [&](DWORD error) {
        std::lock_guard<std::mutex> hold(r.lock);
        r.started.push_back(call);
        SetLastError(error);
        return error == ERROR_SUCCESS ? TRUE : FALSE;
    };
    DWORD injected;
    {
        std::lock_guard<std::mutex> hold(r.lock);
        injected = r.failure;
    }
    if (injected)
        return finish(injected);
    if (!processInformation || (call.application.empty() && call.arguments.empty()))
        return finish(ERROR_INVALID_PARAMETER);

    std::string program =
        QvPlatform::Paths::toHost(call.application.empty() ? call.arguments[0] : call.application);
    std::vector<std::string> args;
    for (const std::wstring& a : call.arguments)
        args.push_back(toUtf8(a));
    if (args.empty())
        args.push_back(program);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (currentDirectory && *currentDirectory)
        posix_spawn_file_actions_addchdir_np(&actions, QvPlatform::Paths::toHost(currentDirectory).c_str());
    std::vector<std::string> environment = withCommandLine(call.commandLine);
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return finish(errorFromErrno(error, program));

    call.spawned = true;
    processInformation->hProcess = HandleTable::insert(std::make_shared<Process>(pid));
    processInformation->hThread = HandleTable::insert(std::make_shared<PrimaryThread>());
    processInformation->dwProcessId = static_cast<DWORD>(pid);
    processInformation->dwThreadId = static_cast<DWORD>(pid);
    return finish(ERROR_SUCCESS);
}

extern "C" BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
    auto p = HandleTable::get<Process>(process);
    if (!p || !exitCode)
        return FALSE;
    std::lock_guard<std::mutex> hold(waitState().lock);
    p->poll();
    *exitCode = p->exitCode();
    return TRUE;
}

extern "C" BOOL TerminateProcess(HANDLE process, UINT exitCode) {
    auto p = HandleTable::get<Process>(process);
    if (!p)
        return FALSE;
    std::lock_guard<std::mutex> hold(waitState().lock);
    if (!p->terminate(exitCode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    waitState().changed.notify_all();
    return TRUE;
}
