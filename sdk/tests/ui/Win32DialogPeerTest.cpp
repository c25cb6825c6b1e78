// The Win32 dialog peers on the window manager: top-level dialogs with their own loop, modal
// dialog boxes, message popups and sub-dialogs, driven by the scripted user.
#include "core/LittleEndian.h"
#include "core/SignalTarget.h"
#include "sdk/tests/support/StoreText.h"
#include "sdk/tests/support/Win32Peers.h"
#include "ui/components/dialogs/MessagePopup.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/layout/BoxLayout.h"
#include "ui/components/peers/win32/DialogTemplate.h"
#include "ui/components/peers/win32/Win32Dialog.h"
#include "ui/components/peers/win32/Win32MessagePopup.h"
#include "ui/components/peers/win32/Win32SubDialog.h"
#include "ui/components/text/FloatTextBox.h"

#include "wingdi.h"

#include <gmock/gmock.h>

#include <optional>

using namespace Qvist;
using namespace Qvist::XUL;
using namespace QvPlatform::Windows;

namespace {

// Counts a sub-dialog's cancelling requests and refuses them while `refuse` is set.
class Canceller : public SignalTarget {
public:
    int asked = 0;
    bool refuse = true;
    void listen(SubDialog& d) { d.cancelling.connect(this, &Canceller::onCancelling); }

private:
    void onCancelling(SubDialogEventArg& arg) {
        ++asked;
        if (refuse)
            arg.cancel();
    }
};

class Win32Dialogs : public QvTesting::Win32PeerTest {
protected:
    void TearDown() override {
        child = nullptr;
        Win32PeerTest::TearDown();
    }
    void loadEntities(const std::string& dtd) { toolkit->getLocalise().load(QvTesting::storeWithText(dtd)); }

    SmartPtr<Dialog> topLevel(DialogCloseAction action) {
        SmartPtr<Dialog> d(new Dialog(toolkit, action));
        d->setTitle(L"Top");
        // Realising a visible dialog would show it at once.
        d->setVisible(false);
        return d;
    }
    // A modal dialog with one control child, laid out in a column.
    SmartPtr<ModalDialog> modal(SmartPtr<Visible> parent = nullptr) {
        SmartPtr<ModalDialog> d(new ModalDialog(toolkit, parent, L"$title;$short_key;Box"));
        d->setLayout(new VBox(0));
        child = control("inside");
        d->addChild(child);
        d->setVisible(false);
        return d;
    }
    SmartPtr<SubDialog> subDialog(SmartPtr<Dialog> parent = nullptr) {
        SmartPtr<SubDialog> d(new SubDialog(toolkit, parent, L"Sub"));
        d->setVisible(false);
        return d;
    }
    static HWND boxOf(Visible& widget) { return peerOf<Win32Peer>(widget).getHWND(); }

    SmartPtr<QvTesting::TestLeaf> child;
};

// ---- Top-level dialogs ----------------------------------------------------------------------

// The user closes the window; what `show` does then for each close action.
TEST_F(Win32Dialogs, ATopLevelDialogsLoopEndsAsItsCloseActionSays) {
    struct Case {
        DialogCloseAction action;
        bool hiddenFirst; // the window only hides, and the loop runs until a quit
    };
    const Case cases[] = {
        {DialogCloseAction::Exit, false}, {DialogCloseAction::Close, false}, {DialogCloseAction::Hide, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        SmartPtr<Dialog> d = topLevel(c.action);
        QvTesting::realise(*d);
        HWND window = boxOf(*d);
        std::optional<bool> aliveAfterClose, visibleAfterClose;
        std::string loop;
        Script script;
        script.then([&](const LoopTurn& turn) {
            loop = turn.loop;
            QvPlatform::Windows::close(window);
        });
        script.then([&](const LoopTurn&) {
            aliveAfterClose = IsWindow(window) != FALSE;
            visibleAfterClose = IsWindowVisible(window) != FALSE;
            if (c.hiddenFirst)
                PostQuitMessage(0);
        });
        installUser(script);
        d->show();
        EXPECT_EQ(loop, "GetMessageW");
        EXPECT_FALSE(peerOf<Win32Dialog>(*d).isInModalLoop());
        if (c.hiddenFirst) {
            EXPECT_EQ(aliveAfterClose, true);
            EXPECT_EQ(visibleAfterClose, false);
            EXPECT_TRUE(IsWindow(window));
        } else {
            EXPECT_FALSE(aliveAfterClose.has_value()) << "show returned once the window was gone";
            EXPECT_FALSE(IsWindow(window));
            EXPECT_EQ(boxOf(*d), nullptr);
        }
        MSG left;
        EXPECT_FALSE(PeekMessageW(&left, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
            << "the quit ended this loop only";
    }
}

// A dialog with a parent widget shows inside the loop that runs, and its Exit posts no quit
// into that loop.
TEST_F(Win32Dialogs, ADialogShownInsideAnotherLoopPostsNoQuitToIt) {
    SmartPtr<Dialog> outer = topLevel(DialogCloseAction::Exit);
    SmartPtr<Dialog> inner(new Dialog(toolkit, outer, DialogCloseAction::Exit));
    bool outerRanOn = false;
    installUser(Script()
                    .then([&](const LoopTurn&) {
                        inner->show(); // returns at once: it has a parent widget
                        QvPlatform::Windows::close(boxOf(*inner));
                    })
                    .then([&](const LoopTurn&) {
                        outerRanOn = IsWindow(boxOf(*outer)) != FALSE;
                        QvPlatform::Windows::close(boxOf(*outer));
                    }));
    outer->show();
    EXPECT_TRUE(outerRanOn);
    EXPECT_EQ(boxOf(*inner), nullptr);
}

TEST_F(Win32Dialogs, ASecondShowWhileTheLoopRunsShowsAndReturns) {
    SmartPtr<Dialog> d = topLevel(DialogCloseAction::Exit);
    bool returned = false;
    installUser(Script().then([&](const LoopTurn&) {
        d->getPeer()->show();
        returned = true;
        QvPlatform::Windows::close(boxOf(*d));
    }));
    d->show();
    EXPECT_TRUE(returned);
}

// The window is made as the class and styles say; the title goes in unchanged.
TEST_F(Win32Dialogs, TheWindowIsAnUnownedXulDialogWithTheModelsTitle) {
    HWND owner = CreateWindowExW(0, QvTesting::HostPeer::kClass, L"Owner", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                                 100, nullptr, nullptr, nullptr, nullptr);
    SmartPtr<Dialog> d = topLevel(DialogCloseAction::Close);
    d->setTitle(L"$title;");
    QvTesting::realise(*d);
    HWND window = boxOf(*d);
    wchar_t text[32] = {}, cls[32] = {};
    GetWindowTextW(window, text, 32);
    GetClassNameW(window, cls, 32);
    EXPECT_STREQ(text, L"$title;");
    EXPECT_STREQ(cls, L"XUL_DIALOG");
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE), WS_EX_COMPOSITED | WS_EX_CLIENTEDGE);
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
    d = nullptr;
    EXPECT_FALSE(IsWindow(window)) << "the peer destroys its window";
    DestroyWindow(owner);
}

// setSize takes the client size: the window adds whatever its frame is, and no size reaches
// the model from the change.
TEST_F(Win32Dialogs, SetSizeIsTheClientSizeWhateverTheFrame) {
    struct Case {
        DWORD exStyle;
        SIZE window;
    };
    const Case cases[] = {
        {WS_EX_COMPOSITED, {316, 239}},                    // a frame of 16 by 39 pixels
        {WS_EX_COMPOSITED | WS_EX_CLIENTEDGE, {320, 243}}, // the dialog's own, with its client edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exStyle);
        SmartPtr<Dialog> d = topLevel(DialogCloseAction::Close);
        QvTesting::realise(*d);
        HWND window = boxOf(*d);
        SetWindowLongW(window, GWL_EXSTYLE, static_cast<LONG>(c.exStyle));
        const Dimension before = d->getActualSize();
        d->getPeer()->setSize(Dimension(300, 200));
        RECT outer{}, client{};
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        EXPECT_EQ(outer.right - outer.left, c.window.cx);
        EXPECT_EQ(outer.bottom - outer.top, c.window.cy);
        EXPECT_EQ(client.right, 300);
        EXPECT_EQ(client.bottom, 200);
        EXPECT_EQ(d->getActualSize(), before);
    }
}

TEST_F(Win32Dialogs, AUserResizeLaysTheModelOutAndTheMinimumSizeHoldsTheFrame) {
    SmartPtr<Dialog> d = topLevel(DialogCloseAction::Close);
    d->setMinimumSize(Dimension(120, 80));
    QvTesting::realise(*d);
    HWND window = boxOf(*d);
    SetWindowPos(window, nullptr, 0, 0, 420, 343, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(d->getActualSize(), Dimension(400, 300));
    MINMAXINFO info{};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 120);
    EXPECT_EQ(info.ptMinTrackSize.y, 80);
}

TEST_F(Win32Dialogs, ClosePermissionsGreyAndRestoreTheWindowMenu) {
    SmartPtr<Dialog> d = topLevel(DialogCloseAction::Close);
    QvTesting::realise(*d);
    HWND window = boxOf(*d);
    d->setClosable(false);
    EXPECT_EQ(systemMenuItemState(window, SC_CLOSE), MF_GRAYED);
    QvPlatform::Windows::close(window);
    pump();
    EXPECT_TRUE(IsWindow(window)) << "a greyed close box does nothing";
    d->setClosable(true);
    EXPECT_EQ(systemMenuItemState(window, SC_CLOSE), MF_ENABLED);
    d->setMinimisable(false);
    EXPECT_EQ(systemMenuItemState(window, SC_MINIMIZE), MF_GRAYED);
    EXPECT_EQ(systemMenuItemState(window, SC_CLOSE), MF_ENABLED);
    d->setMaximisable(false);
    EXPECT_EQ(systemMenuItemState(window, SC_MAXIMIZE), MF_GRAYED);
}

TEST_F(Win32Dialogs, WindowStatesReachTheWindowWithoutLayingTheModelOut) {
    SmartPtr<Dialog> d = topLevel(DialogCloseAction::Close);
    QvTesting::realise(*d);
    HWND window = boxOf(*d);
    const Dimension before = d->getActualSize();
    d->maximise();
    EXPECT_TRUE(IsZoomed(window));
    d->minimise();
    EXPECT_TRUE(IsIconic(window));
    d->restore();
    EXPECT_FALSE(IsIconic(window) || IsZoomed(window));
    EXPECT_EQ(d->getActualSize(), before);
}

// ---- The dialog template --------------------------------------------------------------------

TEST(DialogTemplate, TheBlockHoldsTheHeaderTheTitleAndNoFont) {
    DialogTemplate block(0x80C80080, 8, 240, 120, L"Ab");
    ASSERT_NE(block.get(), nullptr);
    EXPECT_EQ(block.size(), 1024u);
    auto* b = reinterpret_cast<const uint8_t*>(block.get());
    // Offset and width of each field, and its value.
    const std::tuple<size_t, int, uint32_t> fields[] = {
        {0, 4, 0x80C80080}, {4, 4, 8},  {8, 2, 0},    {10, 2, 0},   {12, 2, 0}, {14, 2, 240}, {16, 2, 120},
        {18, 2, 0},         {20, 2, 0}, {22, 2, 'A'}, {24, 2, 'b'}, {26, 2, 0}, {28, 2, 0},
    };
    for (auto [offset, width, value] : fields) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(width == 4 ? LittleEndian::loadU32(b + offset) : LittleEndian::loadU16(b + offset), value);
    }
    EXPECT_EQ(std::count(b + 28, b + 1024, 0), 1024 - 28) << "the rest stays zero";
}

// A title longer than the fixed block allows makes the block larger, and the dialog manager reads
// it back whole; with a font the block says so and holds the size and face after the title.
TEST(DialogTemplate, ALongTitleGrowsTheBlockAndAFontFollowsTheTitle) {
    const std::wstring title(600, L'\x00E9');
    DialogTemplate block(0x80C80080, 0, 240, 120, title);
    EXPECT_EQ(block.size(), 18 + 4 + 2 * 601u);
    auto info = readDialogTemplate(block.get(), block.size());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->title, title);

    DialogTemplate withFont(0x80C80080, 0, 50, 60, L"P", DialogTemplate::Font{0, L""});
    info = readDialogTemplate(withFont.get(), withFont.size());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->style, 0x80C80080u | DS_SETFONT);
    EXPECT_EQ(info->pointSize, 0);
    EXPECT_EQ(info->face, L"");
    EXPECT_EQ(info->cx, 50);
}

// A NUL ends the title as it ends a window's text; what follows cannot pass for the font fields.
TEST(DialogTemplate, ATitleEndsAtItsFirstNul) {
    DialogTemplate block(0x80C80080, 0, 240, 120, std::wstring(L"Sub\0\x0009Face", 9),
                         DialogTemplate::Font{8, L"Real"});
    auto info = readDialogTemplate(block.get(), block.size());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->title, L"Sub");
    EXPECT_EQ(info->pointSize, 8);
    EXPECT_EQ(info->face, L"Real");
}

// ---- Modal dialogs --------------------------------------------------------------------------

TEST_F(Win32Dialogs, AModalBoxIsMadeFromTheTemplateAndLaysOutItsChildrenOnTheButtonFace) {
    loadEntities("<!ENTITY title \"R\xC3\xA9glages \">\n");
    SmartPtr<ModalDialog> d = modal();
    HWND box = nullptr, childParent = nullptr;
    std::wstring title;
    DWORD style = 0;
    RECT client{};
    uint32_t defaultId = 0;
    HWND foreground = nullptr;
    installUser(Script().then([&](const LoopTurn& turn) {
        box = turn.window;
        wchar_t text[64] = {};
        GetWindowTextW(box, text, 64);
        title = text;
        style = static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE));
        GetClientRect(box, &client);
        childParent = GetParent(hwndOf(*child));
        defaultId = peerOf<Win32ModalDialog>(*d).getDefaultButtonID();
        foreground = GetForegroundWindow();
        EndDialog(box, 0);
    }));
    d->show();
    EXPECT_EQ(title, L"Réglages Box");
    EXPECT_EQ(style & 0x80C80080u, 0x80C80080u);
    EXPECT_EQ(childParent, box);
    EXPECT_EQ(defaultId, 1u);
    EXPECT_EQ(foreground, box) << "an unowned box is brought forward";
    EXPECT_TRUE(sentInputs().empty()) << "and no input is made up for it";
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(d->getBackgroundColour().colour(),
              Colour(GetRValue(face), GetGValue(face), GetBValue(face)).colour());
    EXPECT_EQ(child->getBackgroundColour().colour(), d->getBackgroundColour().colour());
    EXPECT_EQ(peerOf<Win32Peer>(*d).getHWND(), nullptr) << "the dead box's handle is forgotten";
    EXPECT_FALSE(IsWindow(box));
}

TEST_F(Win32Dialogs, TheModalBoxIsSizedToThePreferredSizeOfItsContent) {
    SmartPtr<ModalDialog> d = modal();
    RECT client{};
    installUser(Script().then([&](const LoopTurn& turn) {
        GetClientRect(turn.window, &client);
        EndDialog(turn.window, 0);
    }));
    // The control's preferred size is set once its peer exists, inside the box.
    child->setPreferredSize(Dimension(150, 60));
    d->show();
    EXPECT_EQ(client.right, 150);
    EXPECT_EQ(client.bottom, 60);
}

// The close button and the private close message each end the box; show then returns.
TEST_F(Win32Dialogs, TheCloseButtonAndTheCloseMessageEachEndAModalBox) {
    const std::function<void(HWND)> enders[] = {
        [](HWND box) { QvPlatform::Windows::close(box); },
        [](HWND box) { SendMessageW(box, Win32ModalDialog::kCloseMessage, 0, 0); },
    };
    for (auto& end : enders) {
        SmartPtr<ModalDialog> d = modal();
        int turnsAfter = 0;
        installUser(Script().then([&](const LoopTurn& turn) { end(turn.window); }).then([&](const LoopTurn&) {
            ++turnsAfter;
        }));
        d->show();
        EXPECT_EQ(turnsAfter, 0);
        EXPECT_EQ(d->getResult(), ModalResult::None);
    }
}

TEST_F(Win32Dialogs, AModalBoxIsOwnedByItsParentPeersWindowWhichIsDisabledMeanwhile) {
    QvTesting::TestBox& host = keep(this->host());
    QvTesting::realise(host);
    HWND owner = hwndOf(host);
    SmartPtr<ModalDialog> d = modal(SmartPtr<Visible>(&host));
    HWND boxOwner = nullptr;
    bool ownerEnabled = true;
    installUser(Script().then([&](const LoopTurn& turn) {
        boxOwner = GetWindow(turn.window, GW_OWNER);
        ownerEnabled = IsWindowEnabled(owner) != FALSE;
        d->close();
    }));
    d->show();
    EXPECT_EQ(boxOwner, owner);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

// A modal dialog lives in its container without a window between its boxes: when the
// container's window dies, the dialog keeps its peer, and its next box holds its content.
TEST_F(Win32Dialogs, AModalDialogInAContainerKeepsItsPeerWhenTheContainersWindowDies) {
    QvTesting::TestBox& host = keep(this->host());
    SmartPtr<ModalDialog> d = modal(SmartPtr<Visible>(&host));
    host.addChild(d);
    QvTesting::realise(host);
    std::vector<bool> childInBox;
    const auto look = [&](const LoopTurn& turn) {
        childInBox.push_back(IsChild(turn.window, hwndOf(*child)) != FALSE);
        d->close();
    };
    installUser(Script().then(look));
    d->show();
    const SmartPtr<Peer> peer = d->getPeer();
    ASSERT_TRUE(peer);
    DestroyWindow(hwndOf(host));
    EXPECT_EQ(d->getPeer(), peer);
    installUser(Script().then(look));
    d->show();
    EXPECT_EQ(childInBox, (std::vector<bool>{true, true}));
}

TEST_F(Win32Dialogs, AModalDialogThatMayNotBeClosedGreysItsCloseBox) {
    SmartPtr<ModalDialog> d = modal();
    d->setClosable(false);
    int state = -2;
    installUser(Script().then([&](const LoopTurn& turn) {
        state = systemMenuItemState(turn.window, SC_CLOSE);
        EndDialog(turn.window, 0);
    }));
    d->show();
    EXPECT_EQ(state, MF_GRAYED);
}

// ---- Message popups -------------------------------------------------------------------------

TEST_F(Win32Dialogs, AMessagePopupAsksTheUserAndStoresTheAnswer) {
    struct Case {
        MessageType type;
        ButtonCombination buttons;
        int answer; // 0: no answer comes
        UINT style;
        uint32_t result;
    };
    const Case cases[] = {
        {MessageType::Warning, ButtonCombination::YesNoCancel, IDNO,
         MB_SETFOREGROUND | MB_ICONWARNING | MB_YESNOCANCEL, 8},
        {MessageType::Information, ButtonCombination::OkCancel, IDOK,
         MB_SETFOREGROUND | MB_ICONINFORMATION | MB_OKCANCEL, 1},
        {MessageType::Information, ButtonCombination::OkCancel, IDCANCEL,
         MB_SETFOREGROUND | MB_ICONINFORMATION | MB_OKCANCEL, 2},
        {MessageType::Error, ButtonCombination::YesNo, IDYES, MB_SETFOREGROUND | MB_ICONERROR | MB_YESNO, 4},
        {MessageType::Plain, ButtonCombination::Ok, IDOK, MB_SETFOREGROUND | MB_OK, 1},
        {MessageType::Plain, ButtonCombination::Ok, IDABORT, MB_SETFOREGROUND | MB_OK, 22},
    };
    loadEntities("<!ENTITY ask \"Sure?\">\n<!ENTITY cap \"Editor\">\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const size_t shown = messageBoxes().size();
        SmartPtr<MessagePopup> popup(
            new MessagePopup(toolkit, nullptr, L"$ask;", L"$short_key;$cap;", c.type, c.buttons));
        int answer = c.answer;
        installUser(Script().then([answer](const LoopTurn&) { answerMessageBox(answer); }));
        QvTesting::realise(*popup);
        EXPECT_EQ(popup->getResult(), c.result);
        auto calls = messageBoxes();
        ASSERT_EQ(calls.size(), shown + 1) << "showing a realised popup opens nothing more";
        EXPECT_EQ(calls.back().style, c.style);
        EXPECT_EQ(calls.back().text, L"Sure?");
        EXPECT_EQ(calls.back().caption, L"Editor");
        EXPECT_EQ(calls.back().owner, nullptr);
    }
}

TEST_F(Win32Dialogs, AMessagePopupIsOwnedByItsParentPeersWindow) {
    QvTesting::TestBox& host = keep(this->host());
    QvTesting::realise(host);
    SmartPtr<MessagePopup> popup(new MessagePopup(toolkit, SmartPtr<Visible>(&host), L"m", L"t",
                                                  MessageType::Information, ButtonCombination::Ok));
    installUser(Script().then([](const LoopTurn&) { answerMessageBox(IDOK); }));
    QvTesting::realise(*popup);
    ASSERT_EQ(messageBoxes().size(), 1u);
    EXPECT_EQ(messageBoxes()[0].owner, hwndOf(host));
}

// ---- Sub-dialogs ----------------------------------------------------------------------------

// The user asks to close with the close box or Escape: a refusing slot keeps the box open; without
// a refusal it closes and the foreground goes back to the window that had it.
TEST_F(Win32Dialogs, ASubDialogAsksItsCancellingSlotsBeforeClosing) {
    const std::pair<const char*, std::function<void(HWND)>> requests[] = {
        {"close box", [](HWND box) { QvPlatform::Windows::close(box); }},
        {"Escape", [](HWND) { pressKey(VK_ESCAPE); }},
    };
    for (auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        HWND before =
            CreateWindowExW(0, QvTesting::HostPeer::kClass, L"Before", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                            100, 100, nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(before);
        SmartPtr<SubDialog> d = subDialog();
        Canceller canceller;
        canceller.listen(*d);
        bool openAfterRefusal = false;
        auto ask = request;
        installUser(
            Script().then([&](const LoopTurn& turn) { ask(turn.window); }).then([&](const LoopTurn& turn) {
                openAfterRefusal = IsWindowVisible(turn.window) != FALSE;
                canceller.refuse = false;
                QvPlatform::Windows::close(turn.window);
            }));
        d->show();
        EXPECT_TRUE(openAfterRefusal);
        EXPECT_EQ(canceller.asked, 2);
        EXPECT_EQ(GetForegroundWindow(), before);
        DestroyWindow(before);
    }
}

// A row whose widget has an explicit width only (a decimal box with its spinner among them)
// keeps its measured height, so the box holds the button row and the bottom padding.
TEST_F(Win32Dialogs, ASubDialogsBoxHoldsItsContentTheButtonRowAndThePadding) {
    SmartPtr<SubDialog> d = subDialog();
    d->setLayout(new VBox(6));
    d->setPadding(Margins(8, 8, 8, 8));
    SmartPtr<FloatTextBox> decimal(new FloatTextBox(toolkit, 100, 0.1f, 100, 297, 1));
    SmartPtr<TextBox> text(new TextBox(toolkit, L"Promo"));
    SmartPtr<Visible> rows[] = {decimal, text};
    for (SmartPtr<Visible>& row : rows) {
        row->setPreferredSize(Dimension(70, 0));
        d->addChild(row);
    }
    d->setButton("accept,cancel", "buttonlabelaccept", L"OK");
    d->setButton("accept,cancel", "buttonlabelcancel", L"Cancel");
    RECT client{}, ok{};
    uint32_t decimalHeight = 0, minimumHeight = 0;
    installUser(Script().then([&](const LoopTurn& turn) {
        GetClientRect(turn.window, &client);
        GetWindowRect(hwndOf(*d->getOKButton()), &ok);
        MapWindowPoints(nullptr, turn.window, reinterpret_cast<POINT*>(&ok), 2);
        decimalHeight = decimal->getActualSize().height;
        minimumHeight = decimal->getMinimumSize().height;
        SendMessageW(turn.window, Win32ModalDialog::kCloseMessage, 0, 0);
    }));
    d->show();
    EXPECT_GT(minimumHeight, 0u);
    EXPECT_EQ(decimalHeight, minimumHeight);
    EXPECT_GT(ok.bottom, ok.top);
    EXPECT_EQ(client.bottom, ok.bottom + 8) << "the button row and the bottom padding are inside";
    EXPECT_EQ(d->getPreferredSize().height, static_cast<uint32_t>(client.bottom));
}

TEST_F(Win32Dialogs, EnterInASubDialogWithoutAnOkButtonIsNoRequestToCancel) {
    SmartPtr<SubDialog> d = subDialog();
    Canceller canceller;
    canceller.listen(*d);
    bool stillOpen = false;
    installUser(Script().then([](const LoopTurn&) { pressKey(VK_RETURN); }).then([&](const LoopTurn& turn) {
        stillOpen = IsWindowVisible(turn.window) != FALSE;
        SendMessageW(turn.window, Win32ModalDialog::kCloseMessage, 0, 0);
    }));
    d->show();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(canceller.asked, 0);
}

TEST_F(Win32Dialogs, ASubDialogThatMayNotBeClosedDropsCloseRequests) {
    SmartPtr<SubDialog> d = subDialog();
    Canceller canceller;
    canceller.refuse = false;
    canceller.listen(*d);
    d->setClosable(false);
    bool stillOpen = false;
    installUser(Script().then([&](const LoopTurn& turn) {
        SendMessageW(turn.window, WM_CLOSE, 0, 0);
        stillOpen = IsWindowVisible(turn.window) != FALSE;
        SendMessageW(turn.window, Win32ModalDialog::kCloseMessage, 0, 0);
    }));
    d->show();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(canceller.asked, 0);
}

// Who owns the box: a parent peer, else the window given with setParentHWND, else nobody, in
// which case the box stays on top.
TEST_F(Win32Dialogs, ASubDialogsOwnerIsItsParentPeerOrTheGivenWindowAndOnlyAnUnownedOneIsTopmost) {
    HWND given = CreateWindowExW(0, QvTesting::HostPeer::kClass, L"Given", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                                 100, nullptr, nullptr, nullptr, nullptr);
    SmartPtr<Dialog> parentDialog = topLevel(DialogCloseAction::Close);
    QvTesting::realise(*parentDialog);
    struct Case {
        const char* name;
        bool withParentPeer;
        bool withGivenWindow;
        HWND owner;
    };
    const Case cases[] = {
        {"parent peer", true, true, boxOf(*parentDialog)},
        {"given window", false, true, given},
        {"none", false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmartPtr<SubDialog> d = subDialog(c.withParentPeer ? parentDialog : nullptr);
        QvTesting::realise(*d); // makes the peer; showing it runs the box
        HWND owner = reinterpret_cast<HWND>(1);
        LONG exStyle = -1;
        installUser(Script().then([&](const LoopTurn& turn) {
            owner = GetWindow(turn.window, GW_OWNER);
            exStyle = GetWindowLongW(turn.window, GWL_EXSTYLE);
            EndDialog(turn.window, 0);
        }));
        auto& peer = peerOf<Win32SubDialog>(*d);
        if (c.withGivenWindow)
            peer.setParentHWND(given);
        d->getPeer()->show();
        EXPECT_EQ(owner, c.owner);
        EXPECT_EQ((exStyle & WS_EX_TOPMOST) != 0, c.owner == nullptr);
    }
    DestroyWindow(given);
}

TEST_F(Win32Dialogs, SetIdNeedsTheBoxAndSucceedsOverAPreviousIdOfZero) {
    SmartPtr<SubDialog> d = subDialog();
    QvTesting::realise(*d);
    auto& peer = peerOf<Win32SubDialog>(*d);
    EXPECT_FALSE(peer.setID(5));
    bool set = false;
    int id = 0;
    installUser(Script().then([&](const LoopTurn& turn) {
        set = peer.setID(5);
        id = GetDlgCtrlID(turn.window);
        d->close();
    }));
    d->getPeer()->show();
    EXPECT_TRUE(set);
    EXPECT_EQ(id, 5);
    EXPECT_FALSE(peer.setID(6)) << "the box is gone";
}

TEST_F(Win32Dialogs, TheFactoryMakesTheDialogPeersOfEachKind) {
    SmartPtr<Dialog> top = topLevel(DialogCloseAction::Close);
    SmartPtr<ModalDialog> box = modal();
    SmartPtr<SubDialog> sub = subDialog();
    for (Visible* w : {static_cast<Visible*>(top.get()), static_cast<Visible*>(box.get()),
                       static_cast<Visible*>(sub.get())})
        QvTesting::realise(*w);
    EXPECT_NE(dynamic_cast<Win32Dialog*>(top->getPeer().get()), nullptr);
    EXPECT_EQ(typeid(*box->getPeer()), typeid(Win32ModalDialog));
    EXPECT_EQ(typeid(*sub->getPeer()), typeid(Win32SubDialog));
}

} // namespace
