/*
 * Starts other programs and waits for them in two ways. runProgram spawns a host program, reads
 * its standard output through a pipe to the end and then collects its exit status, while
 * runWindowsProcess goes through CreateProcessW and returns the exit code alone. onPath turns a
 * bare name into a path, which runProgram needs because posix_spawn does no search of its own.
 */
#include "ProgramRun.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

ProgramOutput runProgram(const std::vector<std::string>& args) {
    ProgramOutput out;
    // What this program printed so far goes out before anything the child writes to the shared
    // standard error.
    std::fflush(stdout);
    int pipe[2];
    if (::pipe(pipe) != 0)
        return out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // The array ends in a null pointer, as posix_spawn requires; its entries point into `args`.
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    // Reading comes before waiting, since a child that fills the pipe would otherwise block
    // forever. The read ends only because the parent has closed its own write end.
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        out.text.append(buffer, static_cast<size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    // A failed spawn or a child ended by a signal leaves the status at -1.
    if (spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        out.status = WEXITSTATUS(status);
    return out;
}

std::string onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0)
            return folder + "/" + name;
    return name;
}

long runWindowsProcess(const std::wstring& program, const std::wstring& arguments) {
    // CreateProcessW may write to its command line, hence a string of our own; the quotes keep a
    // path with spaces in one piece.
    std::wstring line = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<long>(code);
}
