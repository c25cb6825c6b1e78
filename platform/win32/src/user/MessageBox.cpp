// Message boxes: each call is recorded and answered by the scripted user from a "MessageBox" loop
// that keeps processing posted messages while the box is up.
#include "user/WindowManager.h"

#include <optional>

namespace {

// The answer slot of the box on screen on this thread (null when none is up).
thread_local std::optional<int>* pendingAnswer = nullptr;

} // namespace

using namespace QvWin32::User;

namespace QvPlatform::Windows {

std::vector<MessageBoxCall> messageBoxes() {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    return m.messageBoxes;
}

void answerMessageBox(int id) {
    if (!pendingAnswer) {
        fault("no message box", "answerMessageBox(" + std::to_string(id) + ")");
        return;
    }
    *pendingAnswer = id;
}

} // namespace QvPlatform::Windows

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    {
        Manager& m = Manager::get();
        std::lock_guard<std::mutex> hold(m.lock);
        m.messageBoxes.push_back({owner, text ? text : L"", caption ? caption : L"Error", type});
    }
    bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled)
        EnableWindow(owner, FALSE);
    std::optional<int> answer;
    std::optional<int>* outer = pendingAnswer;
    pendingAnswer = &answer;
    QvPlatform::Windows::modalLoop("MessageBox", owner, [&] { return answer.has_value(); });
    pendingAnswer = outer;
    if (ownerWasEnabled)
        EnableWindow(owner, TRUE);
    return answer.value_or(0);
}
