/*
 * Gives each test its own window class and routes every message of its windows through a table,
 * keyed by window handle, to the handler given at creation. A message that finds no handler, or
 * whose handler returns nullopt, goes to DefWindowProcW. SetUp must run before makeWindow, since
 * it registers the class.
 */
#include "testing/UiTest.h"

#include <map>
#include <memory>

namespace QvTesting {

namespace {

// The handlers of the live test windows; a window takes its handler from its creation parameter.
std::map<HWND, UiTest::Handler>& handlers() {
    static std::map<HWND, UiTest::Handler> table;
    return table;
}

LRESULT CALLBACK testWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // The pointer leads to makeWindow's own parameter, which is gone once that call returns,
        // so the table keeps a copy. The handler already sees this WM_NCCREATE.
        if (auto* handler = static_cast<UiTest::Handler*>(cs->lpCreateParams))
            handlers()[hwnd] = *handler;
    }
    std::optional<LRESULT> result;
    auto it = handlers().find(hwnd);
    if (it != handlers().end() && it->second) {
        // A copy: the handler may destroy its window.
        UiTest::Handler handler = it->second;
        result = handler(hwnd, message, wParam, lParam);
    }
    // Erased after the handler ran, so it still gets its last message, and by key, because the
    // handler may have changed the table and left `it` invalid.
    if (message == WM_NCDESTROY)
        handlers().erase(hwnd);
    return result ? *result : DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

void UiTest::SetUp() {
    QvPlatform::Windows::reset();
    handlers().clear();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = testWindowProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kTestClass;
    ASSERT_NE(RegisterClassExW(&wc), 0);
}

void UiTest::TearDown() {
    // A scripted user a test left installed goes with the test.
    QvPlatform::Windows::installScriptedUser({});
    // Read before the reset below, so that it covers what the test left behind.
    std::string report = QvPlatform::Windows::censusReport();
    if (!report.empty())
        ADD_FAILURE() << "The window manager's census at the end of the test:\n" << report;
    QvPlatform::Windows::reset();
    handlers().clear();
}

HWND UiTest::makeWindow(HWND parent, DWORD style, RECT rect, const wchar_t* text, Handler handler, int id,
                        DWORD exStyle) {
    HMENU menu = reinterpret_cast<HMENU>(static_cast<intptr_t>(id));
    // The rectangle holds edges, the call wants a size: {100, 100, 500, 400} becomes 400 by 300.
    return CreateWindowExW(exStyle, kTestClass, text, style, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, parent, menu, nullptr, handler ? &handler : nullptr);
}

HWND UiTest::makeTopLevel(const wchar_t* text, Handler handler) {
    return makeWindow(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 500, 400}, text,
                      std::move(handler));
}

} // namespace QvTesting
