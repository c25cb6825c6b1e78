#include "ui/components/peers/win32/Win32Dialog.h"

#include "ui/components/dialogs/Dialog.h"

#include "libloaderapi.h"
#include "wingdi.h"

namespace Qvist::XUL {

namespace {

void registerDialogClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &Win32Peer::StaticWndProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.hIconSm = LoadIconW(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = Win32Dialog::kClassName;
    // Fails harmlessly once the class exists.
    RegisterClassExW(&wc);
}

} // namespace

Win32Dialog::Win32Dialog() = default;

Win32Dialog::Win32Dialog(RawPtr<Dialog> model, SmartPtr<Win32Peer>) : dialog(model) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    registerDialogClass(instance);
    suppressSize = true;
    hwnd =
        CreateWindowExW(WS_EX_COMPOSITED | WS_EX_CLIENTEDGE, kClassName, L"XUL Dialog", WS_OVERLAPPEDWINDOW,
                        CW_USEDEFAULT, CW_USEDEFAULT, 240, 120, nullptr, nullptr, instance, nullptr);
    suppressSize = false;
    setWndProc();
    setTitle(dialog->getTitle());
}

Win32Dialog::~Win32Dialog() = default;

RawPtr<Visible> Win32Dialog::getComponent() {
    return dialog.get();
}

// ---- Peer operations -----------------------------------------------------------------------

void Win32Dialog::show() {
    withoutSizeMessages([&] {
        ShowWindow(hwnd, SW_SHOW);
        dialog->setWindowState(dialog->getWindowState());
    });
    if (inModalLoop || dialog->getParent() || !hwnd)
        return;
    inModalLoop = true;
    quitPosted_ = false;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!hwnd || !IsDialogMessageW(hwnd, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // The window clears `hwnd` when it goes. Without a quit on its way nothing else would
        // end the loop.
        if (!hwnd && !quitPosted_)
            break;
    }
    inModalLoop = false;
}

void Win32Dialog::hide() {
    withoutSizeMessages([&] { ShowWindow(hwnd, SW_HIDE); });
}

void Win32Dialog::setSize(const Dimension& d) {
    RECT window{}, client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    int frameWidth = (window.right - window.left) - (client.right - client.left);
    int frameHeight = (window.bottom - window.top) - (client.bottom - client.top);
    suppressSize = true;
    SetWindowPos(hwnd, nullptr, 0, 0, static_cast<int>(d.width) + frameWidth,
                 static_cast<int>(d.height) + frameHeight, SWP_NOMOVE | SWP_NOACTIVATE);
    suppressSize = false;
}

// ---- Dialog operations ---------------------------------------------------------------------

void Win32Dialog::setTitle(const std::wstring& title) {
    SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
}

void Win32Dialog::showWindowAs(int command) {
    withoutSizeMessages([&] { ShowWindow(hwnd, command); });
}

void Win32Dialog::minimise() {
    showWindowAs(SW_MINIMIZE);
}

void Win32Dialog::maximise() {
    showWindowAs(SW_MAXIMIZE);
}

void Win32Dialog::restore() {
    showWindowAs(SW_RESTORE);
}

void Win32Dialog::close() {
    DestroyWindow(hwnd);
}

void Win32Dialog::greyMenuItem(UINT command, bool disabled) {
    if (!hwnd || !IsWindow(hwnd))
        return;
    // Reverting to the default menu (which enables every item) returns no menu to change.
    EnableMenuItem(GetSystemMenu(hwnd, !disabled), command,
                   MF_BYCOMMAND | (disabled ? MF_GRAYED : MF_ENABLED));
}

void Win32Dialog::disableClose(bool disabled) {
    greyMenuItem(SC_CLOSE, disabled);
}

void Win32Dialog::disableMinimise(bool disabled) {
    greyMenuItem(SC_MINIMIZE, disabled);
}

void Win32Dialog::disableMaximise(bool disabled) {
    greyMenuItem(SC_MAXIMIZE, disabled);
}

// ---- Messages ------------------------------------------------------------------------------

LRESULT Win32Dialog::WndProc(UINT msg, WPARAM wparam, LPARAM lparam, bool callDefault) {
    switch (msg) {
    case WM_DESTROY:
        // Only the loop of this dialog's own show may end: a quit posted into somebody else's
        // loop would end that program.
        if (dialog->getCloseAction() == DialogCloseAction::Exit && inModalLoop) {
            PostQuitMessage(0);
            quitPosted_ = true;
        }
        return 0;
    case WM_CLOSE:
        dialog->close();
        return 0;
    case WM_GETMINMAXINFO: {
        Dimension minimum = dialog->getMinimumSize();
        auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
        info->ptMinTrackSize = POINT{static_cast<LONG>(minimum.width), static_cast<LONG>(minimum.height)};
        return 0;
    }
    default:
        return Win32Peer::WndProc(msg, wparam, lparam, callDefault);
    }
}

void Win32Dialog::windowDestroyed() {
    Win32Peer::windowDestroyed();
    // A loop waiting for messages with no quit on its way wakes up to see the window gone.
    if (inModalLoop && !quitPosted_)
        PostMessageW(nullptr, WM_NULL, 0, 0);
}

LRESULT Win32Dialog::WmSize(WPARAM, uint16_t width, uint16_t height) {
    if (suppressSize)
        return 0;
    dialog->setActualSize(Dimension(width, height));
    dialog->invalidateTree();
    dialog->validate();
    return 0;
}

} // namespace Qvist::XUL
