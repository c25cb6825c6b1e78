// The HTML Help stand-in: one help window per opened file, in the window manager, with every
// call recorded. The windows belong to the thread that opened them, as the viewer's would.
#include "qvplatform/HtmlHelp.h"

#include "qvplatform/Immortal.h"
#include "user/WindowManager.h"

#include "fileapi.h"
#include "htmlhelp.h"
#include "qvplatform/Text.h"

#include <algorithm>

namespace QvPlatform::HtmlHelp {

namespace {

// Records help requests and shows each file in an ordinary window of its own class. A request
// enters through call, which logs it and then opens, reuses or closes windows. No list of open
// windows is kept: windows() finds them by class name, and the file and context are read back from
// the window. The log and the noWindow switch are the shared state, guarded by one lock that is
// let go before any window is created.
constexpr const wchar_t* kHelpClass = L"HH Parent";

struct Viewer {
    std::mutex lock;
    std::vector<Call> calls;
    bool noWindow = false;
};

Viewer& viewer() {
    static QvPlatform::Immortal<Viewer> v;
    return v.get();
}

// The file and context of a help window are its window data: the file's text as its title and
// the context in its user data.
LRESULT CALLBACK helpWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void registerHelpClass() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = helpWindowProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kHelpClass;
    // Registered once per window manager: a second registration fails and changes nothing.
    RegisterClassExW(&wc);
}

bool isHelpWindow(HWND hwnd) {
    wchar_t name[16];
    // The name buffer holds 15 characters and a terminator, so a longer class name is cut short
    // and still cannot equal the help class.
    return IsWindow(hwnd) && GetClassNameW(hwnd, name, 16) && std::wstring(name) == kHelpClass;
}

// A window is matched by its title without regard to case, so two spellings of one path share a
// window.
HWND windowFor(const std::wstring& file) {
    for (HWND hwnd : windows())
        if (QvPlatform::equalNoCase(fileOf(hwnd), file))
            return hwnd;
    return nullptr;
}

HWND open(HWND caller, const std::wstring& file) {
    // An open window is reused before the file or the noWindow switch is looked at; both matter
    // only for a new window.
    if (HWND existing = windowFor(file))
        return existing;
    if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES)
        return nullptr;
    {
        std::lock_guard<std::mutex> hold(viewer().lock);
        if (viewer().noWindow)
            return nullptr;
    }
    registerHelpClass();
    // The desktop counts as no caller, which leaves the help window without an owner.
    HWND owner = caller && caller != GetDesktopWindow() ? caller : nullptr;
    return CreateWindowExW(0, kHelpClass, file.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, nullptr, nullptr);
}

} // namespace

HWND call(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data) {
    std::wstring path = file ? file : L"";
    {
        // The call is recorded whatever comes of it. The lock ends with this block because open
        // takes the same non-recursive mutex.
        std::lock_guard<std::mutex> hold(viewer().lock);
        viewer().calls.push_back(Call{caller, path, command, data});
    }
    switch (command) {
    case HH_DISPLAY_TOPIC:
        return open(caller, path);
    case HH_HELP_CONTEXT: {
        HWND hwnd = open(caller, path);
        // A reused window gets the new context in place of its old one.
        if (hwnd)
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(data));
        return hwnd;
    }
    case HH_CLOSE_ALL:
        // The loop walks a finished list, so destroying windows does not disturb an enumeration.
        for (HWND hwnd : windows())
            DestroyWindow(hwnd);
        return nullptr;
    default:
        return nullptr;
    }
}

std::vector<Call> calls() {
    std::lock_guard<std::mutex> hold(viewer().lock);
    return viewer().calls;
}

std::vector<HWND> windows() {
    std::vector<HWND> out;
    EnumChildWindows(
        nullptr,
        [](HWND hwnd, LPARAM param) -> BOOL {
            if (isHelpWindow(hwnd))
                reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&out));
    // Enumeration runs from the front window back; reversing it puts the front one last.
    std::reverse(out.begin(), out.end());
    return out;
}

std::wstring fileOf(HWND helpWindow) {
    auto w = QvWin32::User::find(helpWindow);
    return w ? w->text : std::wstring();
}

// Returns 0 for a handle that is not found, which looks the same as a context of 0.
DWORD_PTR contextOf(HWND helpWindow) {
    auto w = QvWin32::User::find(helpWindow);
    return w ? static_cast<DWORD_PTR>(w->userData) : 0;
}

void setNoWindow(bool on) {
    std::lock_guard<std::mutex> hold(viewer().lock);
    viewer().noWindow = on;
}

void closeByUser() {
    for (HWND hwnd : windows())
        QvPlatform::Windows::close(hwnd);
    QvPlatform::Windows::pump();
}

// Clears the log and the switch only; windows that are open stay open.
void reset() {
    std::lock_guard<std::mutex> hold(viewer().lock);
    viewer().calls.clear();
    viewer().noWindow = false;
}

} // namespace QvPlatform::HtmlHelp
