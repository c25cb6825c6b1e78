// A tab paper request is carried out later, from the paper type box's window queue, once that box
// has its window.
#include "tests/fixture/StdPanelsFixture.h"

#include "ui/components/peers/win32/Win32Peer.h"

#include <gtest/gtest.h>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

// The tests count how often the request signal fires and look at the window messages behind it. A
// request posts a message to the paper type box, and the signal is emitted when the box's queue
// delivers it, so nothing may happen within the posting call itself.
constexpr UINT kRunLater = 0xA000;

class Requests : public SignalTarget {
public:
    // Keeps the sender's address, so a test can check both the number of calls and which component
    // they came from.
    void onRequest(EventArg<XUL::Visible> arg) { senders.push_back(&arg.getSender()); }
    std::vector<XUL::Visible*> senders;
};

class TabPaperRequest : public QvTesting::StdPanelsFixture {};

// Covers both early states: no box at all, then a box that exists but has no window. Pumping
// afterwards shows that neither request was merely delayed.
TEST_F(TabPaperRequest, ARequestBeforeTheBoxHasItsWindowDoesNothing) {
    setUp();
    SmartPtr<BasicPlugin> basic = makeBasic();
    Requests requests;
    basic->signalTabPaperRequest.connect(&requests, &Requests::onRequest);
    basic->postTabPaperRequest();
    basic->paperTypeList = SmartPtr<XUL::ComboBox>(new XUL::ComboBox(host->getToolkit()));
    basic->postTabPaperRequest();
    Win::pump();
    EXPECT_TRUE(requests.senders.empty());
}

TEST_F(TabPaperRequest, OneRequestRunsItsHandlerOnceFromTheBoxsQueueAfterTheCall) {
    runHost("DocProp");
    SmartPtr<BasicPlugin> basic = makeBasic();
    Requests requests;
    basic->signalTabPaperRequest.connect(&requests, &Requests::onRequest);
    Win::Spy spy;
    HWND box = nullptr;
    Win::installScriptedUser(
        Win::Script()
            .then([&](const Win::LoopTurn&) {
                basic->paperTypeList = host->getGUI()->findComponent(L"PaperType");
                ASSERT_TRUE(basic->paperTypeList && basic->paperTypeList->isRealised());
                box = dynamic_cast<XUL::Win32Peer&>(*basic->paperTypeList->getPeer()).getHWND();
                // The box gets its window only while the sheet runs, so the spy is attached here,
                // just before the request.
                spy.watch(box);
                basic->postTabPaperRequest();
                // Still empty right after the call, which rules out a handler run directly.
                EXPECT_TRUE(requests.senders.empty());
            })
            .then([&](const Win::LoopTurn& turn) {
                ASSERT_EQ(requests.senders.size(), 1u);
                EXPECT_EQ(requests.senders[0], basic->paperTypeList.get());
                Win::pressSheetButton(turn.window, IDOK);
            }));
    EXPECT_EQ(sheet.run(), 1);
    // Checked again after the sheet has closed, to catch a late second delivery.
    EXPECT_EQ(requests.senders.size(), 1u);
    const std::vector<Win::SpyRecord> posted = spy.records({kRunLater});
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].hwnd, box);
    EXPECT_EQ(posted[0].delivery, Win::Delivery::Posted);
}

} // namespace
