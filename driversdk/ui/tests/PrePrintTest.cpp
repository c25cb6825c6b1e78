// The printing thread's wait for the pre-print pop-up: it answers what other threads send to its
// windows and paints, and leaves posted and input messages for later.
#include "ThreadPopup.h"

#include "core/Thread.h"
#include "qvplatform/Windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>

namespace {

namespace Win = QvPlatform::Windows;

// A pop-up that sends one message to a window of the printing thread and keeps the answer.
class SendingPopup : public Qvist::Util::Thread {
public:
    explicit SendingPopup(HWND target) : Qvist::Util::Thread(true), target_(target) {}
    ~SendingPopup() override { finish(); }
    std::atomic<LRESULT> answer{-1};

protected:
    bool run() override {
        answer = SendMessageW(target_, WM_GETTEXTLENGTH, 0, 0);
        return true;
    }

private:
    HWND target_;
};

class PopupWait : public ::testing::Test {
protected:
    void SetUp() override { Win::reset(); }
    void TearDown() override {
        const std::string report = Win::censusReport();
        EXPECT_EQ(report, "");
        Win::reset();
    }
};

TEST_F(PopupWait, ASentMessageIsAnsweredWhilePostedInputWaitsForTheStepToReturn) {
    HWND window = CreateWindowExW(0, L"STATIC", L"printing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 50,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    ASSERT_TRUE(PostMessageW(window, WM_KEYDOWN, 'A', 0));
    ASSERT_TRUE(PostMessageW(window, WM_USER + 5, 0, 0));
    Win::Spy spy(window);
    SendingPopup popup(window);
    Qvist::runPopupThread(popup);
    EXPECT_EQ(popup.answer.load(), 8) << "the printing thread answered the send while it waited";
    EXPECT_EQ(spy.records({WM_GETTEXTLENGTH}).size(), 1u);
    EXPECT_TRUE(spy.records({WM_KEYDOWN, WM_USER + 5}).empty());

    // Both posts are still there, in order, for the printing thread's own loop.
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_INPUT));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_INPUT));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 5));
    DestroyWindow(window);
}

TEST_F(PopupWait, ASendNobodyTakesEndsAsARecordedFault) {
    HWND window = CreateWindowExW(0, L"STATIC", L"idle", WS_OVERLAPPEDWINDOW, 0, 0, 100, 50, nullptr, nullptr,
                                  nullptr, nullptr);
    Win::setSendTimeout(50);
    SendingPopup popup(window);
    popup.start();
    popup.join(INFINITE); // this thread never takes messages
    EXPECT_EQ(popup.answer.load(), 0);
    const std::vector<Win::Fault> faults = Win::takeFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].kind, "send not taken");
    DestroyWindow(window);
}

} // namespace
