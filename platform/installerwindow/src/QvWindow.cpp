/*
 * Runs a message-only style of exchange with the bridge through an ordinary window that is created
 * but not shown here. The constructor sets the session values, starts the window's thread and
 * waits until that thread has tried to create the window. The window procedure records the
 * bridge's messages, and a wanted launch action starts a further thread that makes the bus call.
 * The mutex guards the messages, answers, action and thread list; the condition variable is
 * signalled at readiness and after each recorded message or answer.
 */
#include "installerwindow/QvWindow.h"

#include "tessel/TesselControl.h"
#include "tessel/TesselManager.h"

#include "qvplatform/Text.h"

namespace {

const wchar_t* const kClass = L"QvInstallerWindow";

} // namespace

QvWindow::QvWindow(std::string session, std::string alias, std::string launchAction)
    : session_(std::move(session)), alias_(std::move(alias)), launchAction_(std::move(launchAction)) {
    wchar_t temporary[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temporary);
    const std::wstring folder = std::wstring(temporary) + L"QvBal\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    bootstrapperFolder_ = QvPlatform::toUtf8(folder);
    TesselControl::setSessionValue(session_, TesselControl::kInstallerValues, "BalTmpPath",
                                   bootstrapperFolder_);
    TesselControl::setSessionValue(session_, TesselControl::kInstallerValues, "TitleIcon", kTitleIcon);
    thread_ = std::thread([this] { run(); });
    std::unique_lock<std::mutex> hold(lock_);
    // ready_ is set even when no window could be created, so this wait ends either way; getHWND
    // then returns null.
    changed_.wait(hold, [this] { return ready_; });
}

QvWindow::~QvWindow() {
    if (hwnd_)
        PostMessageW(hwnd_, WM_CLOSE, 0, 0);
    // The window's thread goes first: only it adds to answering_, so the list taken afterwards is
    // complete. The answers are joined without the lock, which each needs to store its result.
    thread_.join();
    std::vector<std::thread> answering;
    {
        std::lock_guard<std::mutex> hold(lock_);
        answering.swap(answering_);
    }
    for (std::thread& t : answering)
        t.join();
}

void QvWindow::run() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.lpszClassName = kClass;
    RegisterClassExW(&windowClass); // a second window finds the class registered
    HWND hwnd = CreateWindowExW(0, kClass, L"Installer", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                nullptr, nullptr, nullptr);
    // Messages sent during CreateWindowExW arrive before this pointer is set; the procedure then
    // finds null and leaves them to its default handling.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    {
        std::lock_guard<std::mutex> hold(lock_);
        hwnd_ = hwnd;
        ready_ = true;
    }
    changed_.notify_all();
    MSG msg;
    while (hwnd && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

LRESULT CALLBACK QvWindow::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<QvWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && (message == kBridgeMade || message == kPlan || message == kApply ||
                 (message == WM_COMMAND && wParam == kLaunchActionWanted))) {
        self->received({message, wParam, lParam});
        if (message == WM_COMMAND)
            self->answer();
        return 0;
    }
    // Closing runs in a chain: DestroyWindow sends WM_DESTROY, which posts the quit message,
    // GetMessageW returns 0 and run() ends, so the destructor's join can return.
    if (message == WM_CLOSE) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void QvWindow::received(const Message& message) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        messages_.push_back(message);
    }
    changed_.notify_all();
}

// The application answers on a thread of its own, as the bridge's caller is blocked in its call.
void QvWindow::answer() {
    std::lock_guard<std::mutex> hold(lock_);
    const std::string action = launchAction_;
    // The action is captured by copy, so a later setLaunchAction does not alter an answer already
    // under way. The bus call itself runs without the lock.
    answering_.emplace_back([this, action] {
        std::string answer;
        try {
            answer = TesselManager::getInstance()
                         .session(session_)
                         .jCall(alias_ + ".SetLaunchAction", action)
                         .asString();
        } catch (const std::exception& e) {
            answer = std::string("error: ") + e.what();
        }
        {
            std::lock_guard<std::mutex> inner(lock_);
            answers_.push_back(answer);
        }
        changed_.notify_all();
    });
}

std::vector<QvWindow::Message> QvWindow::messages() const {
    std::lock_guard<std::mutex> hold(lock_);
    return messages_;
}

void QvWindow::waitForMessages(size_t count) const {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [&] { return messages_.size() >= count; });
}

void QvWindow::setLaunchAction(std::string action) {
    std::lock_guard<std::mutex> hold(lock_);
    launchAction_ = std::move(action);
}

std::vector<std::string> QvWindow::answers() const {
    std::lock_guard<std::mutex> hold(lock_);
    return answers_;
}
