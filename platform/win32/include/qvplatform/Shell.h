// Test control of the shell: the calls the notification area received and the icons it shows,
// the shell executions asked for, and the shell links saved.
#pragma once
#include "shellapi.h"

#include <optional>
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

// What a shell link saved: the stand-in writes a small file of its own, read back here.
struct Link {
    std::wstring target;
    std::wstring arguments;
    std::wstring workingFolder;
    std::wstring description;
    std::wstring icon;
    int iconIndex = 0;
};
// The link saved at the Windows path; nothing when no such file holds one.
std::optional<Link> readLink(const std::wstring& path);

} // namespace QvPlatform::Shell
