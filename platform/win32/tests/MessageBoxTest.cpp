// Message boxes answered by the scripted user.
#include "testing/UiTest.h"

#include <gmock/gmock.h>

using namespace QvPlatform::Windows;

namespace {

class MessageBoxTest : public QvTesting::UiTest {};

TEST_F(MessageBoxTest, RecordsTheCallAndReturnsTheScriptedAnswerWithTheOwnerDisabledMeanwhile) {
    HWND owner = makeTopLevel();
    bool ownerEnabled = true;
    std::string loop;
    installUser(Script().then([&](const LoopTurn& turn) {
        loop = turn.loop;
        ownerEnabled = IsWindowEnabled(owner) != FALSE;
        answerMessageBox(IDNO);
    }));
    UINT style = MB_SETFOREGROUND | MB_ICONWARNING | MB_YESNOCANCEL;
    EXPECT_EQ(MessageBoxW(owner, L"Save changes?", L"Editor", style), IDNO);
    EXPECT_EQ(loop, "MessageBox");
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    auto calls = messageBoxes();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].owner, owner);
    EXPECT_EQ(calls[0].text, L"Save changes?");
    EXPECT_EQ(calls[0].caption, L"Editor");
    EXPECT_EQ(calls[0].style, style);
    DestroyWindow(owner);
}

TEST_F(MessageBoxTest, PostedMessagesAreProcessedWhileTheBoxIsUp) {
    int seen = 0;
    HWND window = makeWindow(nullptr, WS_POPUP, RECT{0, 0, 10, 10}, L"W",
                             [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                 seen += message == WM_USER;
                                 return std::nullopt;
                             });
    PostMessageW(window, WM_USER, 0, 0);
    installUser(Script().then([](const LoopTurn&) {}).then([](const LoopTurn&) { answerMessageBox(IDOK); }));
    EXPECT_EQ(MessageBoxW(nullptr, L"t", L"c", MB_OK), IDOK);
    EXPECT_EQ(seen, 1);
    DestroyWindow(window);
}

TEST_F(MessageBoxTest, WithoutAnAnswerTheBoxGivesUpWithZeroAndAFault) {
    setIdleTurnLimit(3);
    installUser(Script());
    EXPECT_EQ(MessageBoxW(nullptr, L"t", L"c", MB_OKCANCEL), 0);
    EXPECT_FALSE(takeFaults().empty());
}

TEST_F(MessageBoxTest, AnAnswerWithNoBoxUpIsAFault) {
    answerMessageBox(IDOK);
    EXPECT_FALSE(takeFaults().empty());
}

} // namespace
