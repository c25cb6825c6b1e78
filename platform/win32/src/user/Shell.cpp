// The shell: the notification area, a list of icons keyed by owner window and id, and a record of
// every call so that tests can read what a balloon said; shell executions, recorded only.
#include "qvplatform/Shell.h"
#include "winbase.h"
#include "winerror.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

struct Area {
    std::mutex lock;
    std::vector<QvPlatform::Shell::NotifyCall> calls;
    std::vector<NOTIFYICONDATAW> icons;
    std::vector<QvPlatform::Shell::ExecuteCall> executions;
};
Area& area() {
    static Area* a = new Area;
    return *a;
}

// Copies what the caller's record holds: its size field says how much of it there is.
NOTIFYICONDATAW copyOf(const NOTIFYICONDATAW& data) {
    NOTIFYICONDATAW copy{};
    size_t size = std::min<size_t>(data.cbSize, sizeof copy);
    std::memcpy(&copy, &data, size);
    return copy;
}

// Applies the fields a modify names to the shown icon.
void update(NOTIFYICONDATAW& shown, const NOTIFYICONDATAW& change) {
    if (change.uFlags & NIF_MESSAGE)
        shown.uCallbackMessage = change.uCallbackMessage;
    if (change.uFlags & NIF_ICON)
        shown.hIcon = change.hIcon;
    if (change.uFlags & NIF_TIP)
        std::memcpy(shown.szTip, change.szTip, sizeof shown.szTip);
    if (change.uFlags & NIF_INFO) {
        std::memcpy(shown.szInfo, change.szInfo, sizeof shown.szInfo);
        std::memcpy(shown.szInfoTitle, change.szInfoTitle, sizeof shown.szInfoTitle);
        shown.dwInfoFlags = change.dwInfoFlags;
        shown.uTimeout = change.uTimeout;
    }
    shown.uFlags |= change.uFlags;
}

} // namespace

namespace QvPlatform::Shell {

std::vector<NotifyCall> notifyCalls() {
    std::lock_guard<std::mutex> hold(area().lock);
    return area().calls;
}

std::vector<NOTIFYICONDATAW> icons() {
    std::lock_guard<std::mutex> hold(area().lock);
    return area().icons;
}

void reset() {
    std::lock_guard<std::mutex> hold(area().lock);
    area().calls.clear();
    area().icons.clear();
    area().executions.clear();
}

std::vector<ExecuteCall> executeCalls() {
    std::lock_guard<std::mutex> hold(area().lock);
    return area().executions;
}

} // namespace QvPlatform::Shell

extern "C" BOOL Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data) {
    if (!data || data->cbSize == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Area& a = area();
    std::lock_guard<std::mutex> hold(a.lock);
    QvPlatform::Shell::NotifyCall call{message, copyOf(*data), false};
    auto shown = std::find_if(a.icons.begin(), a.icons.end(), [&](const NOTIFYICONDATAW& icon) {
        return icon.hWnd == data->hWnd && icon.uID == data->uID;
    });
    bool exists = shown != a.icons.end();
    switch (message) {
    case NIM_ADD:
        if (!exists) {
            a.icons.push_back(call.data);
            call.succeeded = true;
        }
        break;
    case NIM_MODIFY:
        if (exists) {
            update(*shown, call.data);
            call.succeeded = true;
        }
        break;
    case NIM_DELETE:
        if (exists) {
            a.icons.erase(shown);
            call.succeeded = true;
        }
        break;
    case NIM_SETVERSION:
        if (exists) {
            shown->uVersion = call.data.uVersion;
            call.succeeded = true;
        }
        break;
    default:
        break;
    }
    a.calls.push_back(call);
    SetLastError(call.succeeded ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER);
    return call.succeeded ? TRUE : FALSE;
}

extern "C" HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                   LPCWSTR directory, INT show) {
    auto text = [](LPCWSTR value) { return value ? std::wstring(value) : std::wstring(); };
    Area& a = area();
    std::lock_guard<std::mutex> hold(a.lock);
    a.executions.push_back({owner, text(verb), text(file), text(parameters), text(directory), show});
    return reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(42));
}
