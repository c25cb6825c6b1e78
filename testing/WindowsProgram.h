// A program of the package started as its starters start it: CreateProcessW with the quoted
// program path and the arguments as they stand, waited for without a time limit.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace QvTesting {

// The program's exit code; 255, with a failure added, when it did not start.
inline DWORD runWindowsProgram(const std::wstring& program, const std::wstring& arguments) {
    std::wstring line = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        ADD_FAILURE() << "not started: " << GetLastError();
        return 255;
    }
    EXPECT_EQ(WaitForSingleObject(process.hProcess, INFINITE), WAIT_OBJECT_0);
    DWORD code = 255;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

} // namespace QvTesting
