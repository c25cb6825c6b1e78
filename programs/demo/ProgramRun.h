// Runs one of the installation's programs for the demo, as a person would from a shell.
#pragma once
#include <string>
#include <vector>

struct ProgramOutput {
    int status = -1;
    std::string text; // standard output; standard error stays the demo's
};

// Runs a program with its arguments as given (no shell) and collects its standard output.
ProgramOutput runProgram(const std::vector<std::string>& args);
// The program's path on $PATH; the name itself when none is found.
std::string onPath(const std::string& name);

// Starts a program of the platform root (a Windows path) with CreateProcessW, its window hidden,
// as the driver starts its helper programs, and waits for it: its exit code, or -1 when it did
// not start. `arguments` follow the quoted program path on its command line.
long runWindowsProcess(const std::wstring& program, const std::wstring& arguments);
