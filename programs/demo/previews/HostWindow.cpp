#include "HostWindow.h"

namespace PreviewRows {

namespace {

constexpr const wchar_t* kClass = L"QvPreviewHost";

void registerClassOnce() {
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &Qvist::XUL::Win32Peer::StaticWndProc;
        wc.lpszClassName = kClass;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
}

} // namespace

HostWindow::HostWindow(int width, int height) {
    registerClassOnce();
    hwnd = CreateWindowExW(0, kClass, L"Preview", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                           nullptr, nullptr, nullptr);
    markWindow(hwnd, this);
}

} // namespace PreviewRows
