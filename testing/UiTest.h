// The fixture of every UI test: a fresh window manager, a test window class whose windows hand
// their messages to a function, and a check at the end that the window manager's census holds no
// live object and no fault.
#pragma once
#include "qvplatform/Windows.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace QvTesting {

// How many objects of one kind of the census ("menu", "image list", ...) are live now.
inline size_t liveCount(const std::string& kind) {
    size_t n = 0;
    for (const QvPlatform::Windows::LiveObject& o : QvPlatform::Windows::liveObjects())
        n += o.kind == kind;
    return n;
}

class UiTest : public ::testing::Test {
public:
    // A message handler of a test window: a result, or nullopt to leave the message to DefWindowProcW.
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
    static constexpr const wchar_t* kTestClass = L"QvTestWindow";

protected:
    void SetUp() override;
    void TearDown() override;

    // A window of the test class. Rectangles are in the parent's client coordinates.
    HWND makeWindow(HWND parent, DWORD style, RECT rect, const wchar_t* text = L"", Handler handler = {},
                    int id = 0, DWORD exStyle = 0);
    // A visible top-level window with a sizable captioned frame.
    HWND makeTopLevel(const wchar_t* text = L"Top", Handler handler = {});

    // The scripted user of this thread; the test's end removes it.
    void installUser(QvPlatform::Windows::ScriptedUser user) {
        QvPlatform::Windows::installScriptedUser(std::move(user));
    }
    // The faults a test provoked on purpose, taken so the closing check does not report them.
    std::vector<QvPlatform::Windows::Fault> takeFaults() { return QvPlatform::Windows::takeFaults(); }
};

} // namespace QvTesting
