// Test control of the shell: the calls the notification area received and the icons it shows,
// and the shell executions asked for.
#pragma once
#include "shellapi.h"

#include <string>
#include <vector>

namespace QvPlatform::Shell {

struct NotifyCall {
    DWORD message = 0;
    NOTIFYICONDATAW data{}; // a copy of the caller's record (cbSize bytes of it)
    bool succeeded = false;
};

// One ShellExecuteW call; a null text is recorded as empty.
struct ExecuteCall {
    HWND owner = nullptr;
    std::wstring verb;
    std::wstring file;
    std::wstring parameters;
    std::wstring directory;
    INT show = 0;
};

std::vector<NotifyCall> notifyCalls();
std::vector<ExecuteCall> executeCalls();
// The icons shown now, each as its latest record.
std::vector<NOTIFYICONDATAW> icons();
// Forgets the icons and every recorded call.
void reset();

} // namespace QvPlatform::Shell
