// The text box peers on the window manager: the EDIT control each makes, typing run through the
// box's text-change protocol (cancelled, rewritten, committed on leaving), password and
// read-only boxes, integer boxes, long texts and the sizes.
#include "qvplatform/Controls.h"
#include "qvplatform/Gdi.h"
#include "sdk/tests/support/Win32Peers.h"
#include "ui/components/peers/win32/Win32TextBox.h"
#include "ui/components/text/IntegerTextBox.h"
#include "ui/components/text/MultiLineEditBox.h"
#include "ui/components/text/TextBox.h"

#include "wingdi.h"

#include <cwctype>
#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;
using namespace QvPlatform::Windows;

namespace {

// What a box's slots saw: the proposed texts of each signal.
struct Listener : SignalTarget {
    std::vector<std::wstring> inputs, changes;
    bool cancelAll = false;
    bool upperCase = false;
    void onInput(SmartPtr<TextChangeEventArg> arg) {
        inputs.push_back(arg->value);
        act(*arg);
    }
    void onChange(SmartPtr<TextChangeEventArg> arg) {
        changes.push_back(arg->value);
        act(*arg);
    }
    void act(TextChangeEventArg& arg) {
        if (upperCase) {
            for (wchar_t& c : arg.value)
                c = static_cast<wchar_t>(std::towupper(c));
            arg.caratPos = 0;
        }
        if (cancelAll)
            arg.cancel();
    }
    void listen(TextBox& box) {
        box.onInput.connect(this, &Listener::onInput);
        box.onChange.connect(this, &Listener::onChange);
    }
};

class Win32TextBoxes : public QvTesting::Win32PeerTest {
protected:
    // Realises the widgets in a host window; the host's window.
    HWND realiseInHost(std::initializer_list<SmartPtr<Visible>> widgets) {
        QvTesting::TestBox& h = keep(host());
        for (const SmartPtr<Visible>& w : widgets)
            h.addChild(w);
        QvTesting::realise(h);
        return hwndOf(h);
    }
    // Delivers what is queued as a dialog would: Tab moves the focus between the controls.
    static void pumpAsDialog(HWND root) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!IsDialogMessageW(root, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
    }
    static std::wstring textOf(HWND edit) {
        std::wstring text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    static DWORD caretOf(HWND edit) {
        DWORD end = 0;
        SendMessageW(edit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
        return end;
    }
    static DWORD styleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
};

TEST_F(Win32TextBoxes, EachBoxMakesItsEditControl) {
    struct Case {
        const char* what;
        bool password, readonly;
        DWORD style;
    } cases[] = {
        {"plain", false, false, 0x50010080},
        {"password", true, false, 0x500100A0},
        {"read-only", false, true, 0x50010880},
        // Made as a password box, then made read-only.
        {"read-only password", true, true, 0x500108A0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        held.clear();
        SmartPtr<TextBox> box(new TextBox(toolkit, L"text"));
        box->setMaxLen(12);
        box->setPassword(c.password);
        box->setReadonly(c.readonly);
        HWND parent = realiseInHost({box});
        HWND edit = hwndOf(*box);
        EXPECT_EQ(GetParent(edit), parent);
        EXPECT_EQ(styleOf(edit), c.style);
        EXPECT_EQ(GetWindowLongW(edit, GWL_EXSTYLE), WS_EX_CLIENTEDGE);
        EXPECT_EQ(textOf(edit), L"text");
        EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 12);
    }
    SmartPtr<MultiLineEditBox> lines(new MultiLineEditBox(toolkit, L"a\r\nb"));
    realiseInHost({lines});
    EXPECT_EQ(styleOf(hwndOf(*lines)), 0x50211044u);
    EXPECT_EQ(textOf(hwndOf(*lines)), L"a\r\nb");
}

TEST_F(Win32TextBoxes, ACancelledKeyLeavesTextAndCaretAsTheyWere) {
    SmartPtr<TextBox> box(new TextBox(toolkit, L"abc"));
    Listener listener;
    listener.listen(*box);
    realiseInHost({box});
    HWND edit = hwndOf(*box);
    box->setCaratPos(2);
    SetFocus(edit);
    listener.cancelAll = true;
    typeText(L"x");
    typeText(L"\b");
    pump();
    EXPECT_EQ(listener.inputs, (std::vector<std::wstring>{L"abxc", L"ac"}));
    EXPECT_EQ(textOf(edit), L"abc");
    EXPECT_EQ(caretOf(edit), 2u);
    EXPECT_EQ(box->getValue(), L"abc");
    EXPECT_EQ(box->getCaratPos(), 2u);
    // A slot that rewrites the text and moves the caret is shown exactly.
    listener.cancelAll = false;
    listener.upperCase = true;
    typeText(L"d");
    pump();
    EXPECT_EQ(textOf(edit), L"ABDC");
    EXPECT_EQ(caretOf(edit), 0u);
    EXPECT_EQ(box->getValue(), L"ABDC");
}

TEST_F(Win32TextBoxes, TabbingOutCommitsTheTextOnce) {
    SmartPtr<TextBox> first(new TextBox(toolkit));
    SmartPtr<TextBox> second(new TextBox(toolkit));
    Listener one, two;
    one.listen(*first);
    two.listen(*second);
    HWND root = realiseInHost({first, second});
    SetFocus(hwndOf(*first));
    typeText(L"hi\t");
    pumpAsDialog(root);
    EXPECT_EQ(GetFocus(), hwndOf(*second));
    EXPECT_EQ(one.inputs, (std::vector<std::wstring>{L"h", L"hi"}));
    EXPECT_EQ(one.changes, std::vector<std::wstring>{L"hi"});
    EXPECT_TRUE(two.inputs.empty() && two.changes.empty());
    // A text the control gets while it has no focus counts as committed.
    SetWindowTextW(hwndOf(*first), L"set");
    EXPECT_EQ(one.changes.back(), L"set");
    EXPECT_EQ(first->getValue(), L"set");
}

TEST_F(Win32TextBoxes, SelectingMovesTheFocusIntoTheBox) {
    SmartPtr<TextBox> first(new TextBox(toolkit, L"abcdef"));
    SmartPtr<TextBox> second(new TextBox(toolkit));
    Listener listener;
    listener.listen(*first);
    realiseInHost({first, second});
    SetFocus(hwndOf(*second));
    first->setSelection(1, 3);
    EXPECT_EQ(GetFocus(), hwndOf(*first));
    DWORD start = 0, end = 0;
    SendMessageW(hwndOf(*first), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 3u);
    EXPECT_TRUE(listener.changes.empty());
}

// The control refuses letters only for a box that cannot hold a negative number; otherwise the
// box's own filter sees them.
TEST_F(Win32TextBoxes, AnIntegerBoxRefusesLettersOnlyWithoutNegatives) {
    for (int min : {0, -5}) {
        SCOPED_TRACE(min);
        held.clear();
        SmartPtr<IntegerTextBox> box(new IntegerTextBox(toolkit, 3, 1, min, 100));
        Listener first;
        box->onInput.connectFront(&first, &Listener::onInput);
        realiseInHost({box});
        HWND edit = hwndOf(*box);
        EXPECT_EQ((styleOf(edit) & ES_NUMBER) != 0, min == 0);
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 1, 1);
        typeText(L"a");
        pump();
        EXPECT_EQ(first.inputs.size(), min == 0 ? 0u : 1u);
    }
}

TEST_F(Win32TextBoxes, APasswordShowsItsCharacterUntilTheFlagIsCleared) {
    SmartPtr<TextBox> box(new TextBox(toolkit, L"pw"));
    box->setPassword(true);
    realiseInHost({box});
    HWND edit = hwndOf(*box);
    box->setActualSize(Dimension(80, 20));
    EXPECT_EQ(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0), Win32TextBox::kPasswordChar);
    QvPlatform::Gdi::renderWindow(edit);
    EXPECT_EQ(paintedText(edit), L"\x25CF\x25CF");
    // Repainted at once, without another render.
    box->setPassword(false);
    EXPECT_EQ(paintedText(edit), L"pw");
    box->setPassword(true);
    EXPECT_EQ(paintedText(edit), L"\x25CF\x25CF");
}

TEST_F(Win32TextBoxes, AReadOnlyPasswordBoxRefusesTyping) {
    SmartPtr<TextBox> box(new TextBox(toolkit, L"secret"));
    box->setPassword(true);
    box->setReadonly(true);
    Listener listener;
    listener.listen(*box);
    realiseInHost({box});
    SetFocus(hwndOf(*box));
    typeText(L"x\b");
    pump();
    EXPECT_EQ(textOf(hwndOf(*box)), L"secret");
    EXPECT_TRUE(listener.inputs.empty());
    // Read-only can be lifted later.
    box->setReadonly(false);
    typeText(L"!");
    pump();
    EXPECT_EQ(box->getValue(), L"!secret");
}

TEST_F(Win32TextBoxes, ALongTextReachesTheBoxWhole) {
    SmartPtr<TextBox> box(new TextBox(toolkit));
    SmartPtr<MultiLineEditBox> lines(new MultiLineEditBox(toolkit));
    realiseInHost({box, lines});
    const std::wstring text(2000, L'q');
    SetFocus(hwndOf(*box));
    typeText(text);
    pump();
    EXPECT_EQ(box->getValue(), text);
    EXPECT_EQ(box->getCaratPos(), 2000u);
    SetFocus(hwndOf(*lines));
    typeText(L"one\rtwo");
    pump();
    EXPECT_EQ(lines->getValue(), L"one\r\ntwo");
    EXPECT_EQ(lines->getCaratPos(), 8u);
}

TEST_F(Win32TextBoxes, SizesComeFromTheLetterX) {
    QvPlatform::Gdi::setMeasure([](const LOGFONTW&, const std::wstring& text) {
        return SIZE{static_cast<LONG>(7 * text.size()), 13};
    });
    struct Case {
        uint64_t maxLen;
        int letters;
    } cases[] = {{0, 1}, {5, 6}, {9, 10}, {50, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxLen);
        held.clear();
        SmartPtr<TextBox> box(new TextBox(toolkit));
        box->setMaxLen(c.maxLen);
        realiseInHost({box});
        Win32TextBox& peer = peerOf<Win32TextBox>(*box);
        // Heights are raised to 16 before the margin.
        EXPECT_EQ(peer.getMinimumSize(), Dimension(7 + 24, 16 + 4));
        EXPECT_EQ(peer.getPreferredSize(), Dimension(static_cast<uint32_t>(7 * c.letters + 24), 20));
    }
    SmartPtr<MultiLineEditBox> lines(new MultiLineEditBox(toolkit));
    lines->rows = 3;
    realiseInHost({lines});
    EXPECT_EQ(peerOf<Win32MultiLineEditBox>(*lines).getMinimumSize(), Dimension(7 + 12, 13 * 3 + 8));
    EXPECT_EQ(peerOf<Win32MultiLineEditBox>(*lines).getPreferredSize(), Dimension(7 + 12, 13 * 3 + 8));
    QvPlatform::Gdi::reset();
}

TEST_F(Win32TextBoxes, ABoxWithoutAColourOfItsOwnKeepsTheWindowColour) {
    SmartPtr<TextBox> box(new TextBox(toolkit));
    box->setReadonly(true);
    SmartPtr<TextBox> coloured(new TextBox(toolkit));
    HWND root = realiseInHost({box, coloured});
    coloured->setBackgroundColour(Colour(10, 20, 30), false);
    HDC hdc = GetDC(root);
    auto colourOf = [&](TextBox& b) {
        return SendMessageW(root, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc),
                            reinterpret_cast<LPARAM>(hwndOf(b)));
    };
    EXPECT_EQ(colourOf(*box), reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW)));
    LOGBRUSH made{};
    GetObjectW(reinterpret_cast<HBRUSH>(colourOf(*coloured)), sizeof made, &made);
    EXPECT_EQ(made.lbColor, RGB(10, 20, 30));
    ReleaseDC(root, hdc);
}

} // namespace
