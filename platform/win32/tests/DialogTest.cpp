// The dialog manager: boxes from in-memory templates run by the scripted user, the dialog
// procedure protocol, EndDialog and the keyboard interface of IsDialogMessageW.
#include "testing/UiTest.h"

#include <gmock/gmock.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace QvPlatform::Windows;

namespace {

// A template with no menu and the default class: the header, the title and, with DS_SETFONT,
// the point size and face. Kept in WORDs so the header stays aligned.
std::vector<WORD> makeTemplate(DWORD style, short cx, short cy, const std::wstring& title) {
    DLGTEMPLATE header{style, 0, 0, 10, 20, cx, cy};
    std::vector<WORD> block(sizeof header / sizeof(WORD));
    std::memcpy(block.data(), &header, sizeof header);
    block.push_back(0); // menu
    block.push_back(0); // class
    block.insert(block.end(), title.begin(), title.end());
    block.push_back(0);
    if (style & DS_SETFONT) {
        block.push_back(9);
        for (wchar_t c : std::wstring(L"Face"))
            block.push_back(c);
        block.push_back(0);
    }
    return block;
}

const DLGTEMPLATE* asTemplate(const std::vector<WORD>& block) {
    return reinterpret_cast<const DLGTEMPLATE*>(block.data());
}

// The DLGPROC of the tests: each message goes to `handler`, which answers as a DLGPROC does.
std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> handler;

INT_PTR CALLBACK testDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return handler ? handler(hwnd, message, wParam, lParam) : FALSE;
}

HWND makeButton(HWND dialog, int id, DWORD type, int y) {
    return CreateWindowExW(0, L"BUTTON", L"B", WS_CHILD | WS_VISIBLE | WS_TABSTOP | type, 10, y, 50, 20,
                           dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

class DialogTest : public QvTesting::UiTest {
protected:
    void TearDown() override {
        handler = nullptr;
        QvTesting::UiTest::TearDown();
    }

    // Runs a box whose WM_INITDIALOG makes OK and Cancel buttons; commands end it with their id.
    INT_PTR runWithButtons(HWND owner, Script script, std::vector<HWND>* buttons = nullptr) {
        handler = [buttons](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
            if (message == WM_INITDIALOG) {
                HWND ok = makeButton(hwnd, IDOK, BS_DEFPUSHBUTTON, 10);
                HWND cancel = makeButton(hwnd, IDCANCEL, BS_PUSHBUTTON, 40);
                if (buttons)
                    *buttons = {ok, cancel};
                return TRUE;
            }
            if (message == WM_COMMAND) {
                EndDialog(hwnd, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        };
        installUser(script);
        auto block = makeTemplate(kStyle, 240, 120, L"Box");
        return DialogBoxIndirectParamW(nullptr, asTemplate(block), owner, testDialogProc, 0);
    }
};

TEST_F(DialogTest, BuildsTheBoxFromTheTemplateAndPassesTheInitParameter) {
    HWND owner = makeTopLevel();
    HWND seen = nullptr;
    LPARAM param = 0;
    bool ownerEnabled = true;
    handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            seen = hwnd;
            param = lParam;
            ownerEnabled = IsWindowEnabled(GetWindow(hwnd, GW_OWNER)) != FALSE;
            EndDialog(hwnd, 42);
        }
        return FALSE;
    };
    std::wstring title(600, L'T');
    auto block = makeTemplate(kStyle, 240, 120, title);
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, asTemplate(block), owner, testDialogProc, 77), 42);
    EXPECT_EQ(param, 77);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(seen));
    DestroyWindow(owner);
}

TEST_F(DialogTest, TheBoxHasTheDialogClassTheTitleAndTheTemplateClientSize) {
    std::wstring cls, text;
    RECT client{};
    handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            wchar_t buffer[64] = {};
            GetClassNameW(hwnd, buffer, 64);
            cls = buffer;
            GetWindowTextW(hwnd, buffer, 64);
            text = buffer;
            GetClientRect(hwnd, &client);
            EndDialog(hwnd, 1);
        }
        return FALSE;
    };
    auto block = makeTemplate(kStyle, 240, 120, L"Réglages");
    DialogBoxIndirectParamW(nullptr, asTemplate(block), nullptr, testDialogProc, 0);
    EXPECT_EQ(cls, L"#32770");
    EXPECT_EQ(text, L"Réglages");
    EXPECT_EQ(client.right, 240);
    EXPECT_EQ(client.bottom, 120);
}

TEST_F(DialogTest, NullTemplateFails) {
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, nullptr, nullptr, testDialogProc, 0), -1);
}

// Which key the user presses, and the id the box ends with.
struct KeyCase {
    const char* name;
    int key;
    INT_PTR result;
};

TEST_F(DialogTest, EnterSendsTheDefaultCommandAndEscapeCancels) {
    const KeyCase cases[] = {{"Enter", VK_RETURN, IDOK}, {"Escape", VK_ESCAPE, IDCANCEL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int key = c.key;
        EXPECT_EQ(runWithButtons(nullptr, Script().then([key](const LoopTurn&) { pressKey(key); })),
                  c.result);
    }
}

TEST_F(DialogTest, TheCloseBoxCancels) {
    EXPECT_EQ(runWithButtons(nullptr, Script().then([](const LoopTurn& turn) { close(turn.window); })),
              IDCANCEL);
}

TEST_F(DialogTest, DefaultIdStartsAtOkAndSetDefIdRestylesBothButtons) {
    std::vector<HWND> buttons;
    LRESULT before = 0, after = 0;
    LONG_PTR okType = -1, cancelType = -1;
    INT_PTR result = runWithButtons(nullptr, Script().then([&](const LoopTurn& turn) {
        before = SendMessageW(turn.window, DM_GETDEFID, 0, 0);
        SendMessageW(turn.window, DM_SETDEFID, IDCANCEL, 0);
        after = SendMessageW(turn.window, DM_GETDEFID, 0, 0);
        okType = GetWindowLongPtrW(buttons[0], GWL_STYLE) & BS_TYPEMASK;
        cancelType = GetWindowLongPtrW(buttons[1], GWL_STYLE) & BS_TYPEMASK;
        pressKey(VK_RETURN);
    }),
                                    &buttons);
    EXPECT_EQ(before, MAKELONG(IDOK, DC_HASDEFID));
    EXPECT_EQ(after, MAKELONG(IDCANCEL, DC_HASDEFID));
    EXPECT_EQ(okType, BS_PUSHBUTTON);
    EXPECT_EQ(cancelType, BS_DEFPUSHBUTTON);
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DialogTest, TabAndShiftTabMoveTheFocusInZOrderAndWrap) {
    std::vector<HWND> buttons;
    std::vector<HWND> focus;
    auto note = [&](const LoopTurn&) { focus.push_back(GetFocus()); };
    runWithButtons(nullptr,
                   Script()
                       .then(note)
                       .then([](const LoopTurn&) { pressKey(VK_TAB); })
                       .then(note)
                       .then([](const LoopTurn&) { pressKey(VK_TAB); })
                       .then(note)
                       .then([](const LoopTurn&) { pressKey(VK_TAB, Shift); })
                       .then(note)
                       .then([](const LoopTurn&) { pressKey(VK_ESCAPE); }),
                   &buttons);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(focus, (std::vector<HWND>{buttons[0], buttons[1], buttons[0], buttons[1]}));
}

TEST_F(DialogTest, NextDialogControlMovesTheFocusByDirectionOrToAGivenControl) {
    std::vector<HWND> buttons;
    std::vector<HWND> focus;
    auto note = [&](const LoopTurn&) { focus.push_back(GetFocus()); };
    auto send = [](WPARAM w, LPARAM l) {
        return [w, l](const LoopTurn& turn) { SendMessageW(turn.window, WM_NEXTDLGCTL, w, l); };
    };
    Script script;
    script.then(send(0, 0)).then(note).then(send(1, 0)).then(note).then([&](const LoopTurn& turn) {
        SendMessageW(turn.window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(buttons[1]), TRUE);
        note(turn);
        EndDialog(turn.window, 0);
    });
    runWithButtons(nullptr, script, &buttons);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(focus, (std::vector<HWND>{buttons[1], buttons[0], buttons[1]}));
}

TEST_F(DialogTest, HandledMessagesAnswerFromMsgResultButInitAndColourMessagesAnswerDirectly) {
    LRESULT user = 0, colour = 0;
    handler = [](HWND hwnd, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_USER + 5) {
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 1234);
            return TRUE;
        }
        if (message == WM_CTLCOLORSTATIC)
            return 99;
        return FALSE;
    };
    installUser(Script().then([&](const LoopTurn& turn) {
        user = SendMessageW(turn.window, WM_USER + 5, 0, 0);
        colour = SendMessageW(turn.window, WM_CTLCOLORSTATIC, 0, 0);
        EndDialog(turn.window, 3);
    }));
    auto block = makeTemplate(kStyle, 100, 50, L"P");
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, asTemplate(block), nullptr, testDialogProc, 0), 3);
    EXPECT_EQ(user, 1234);
    EXPECT_EQ(colour, 99);
}

TEST_F(DialogTest, EndDialogOnAnOrdinaryWindowFails) {
    HWND top = makeTopLevel();
    EXPECT_FALSE(EndDialog(top, 1));
    DestroyWindow(top);
}

TEST_F(DialogTest, IsDialogMessageLeavesMessagesOfOtherWindows) {
    HWND other = makeTopLevel();
    MSG msg{other, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            EXPECT_FALSE(IsDialogMessageW(hwnd, &msg));
            EndDialog(hwnd, 1);
        }
        return FALSE;
    };
    auto block = makeTemplate(kStyle, 100, 50, L"P");
    DialogBoxIndirectParamW(nullptr, asTemplate(block), nullptr, testDialogProc, 0);
    DestroyWindow(other);
}

} // namespace
