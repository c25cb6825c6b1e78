// Whether a driver page's sheet was opened from the control panel, on the real pages of the
// document sheets opened over windows of several classes.
#include "support/DocumentSheetFixture.h"

#include "commonleftbox/ControlPanelParent.h"
#include "ui/components/Toolkit.h"
#include "ui/components/containers/Panel.h"
#include "ui/xul/GUI.h"

#include <qvplatform/Groups.h>
#include <qvplatform/Windows.h>

#include <gtest/gtest.h>

using namespace Qvist;
using QvPrintSys::DocumentProperties;
namespace Win = QvPlatform::Windows;
using Admin = QvPlatform::Groups::Administrator;

namespace {

// The three forms' answers for a user who is an administrator and for one who is not.
struct Answers {
    // In the three arrays index 0 is the answer for a standard user and index 1 the one for an
    // administrator.
    bool widgetWithoutAdmin[2] = {};
    bool widget[2] = {};
    bool hostAndId[2] = {};
    // Starts true, unlike the others, so a script turn that never ran fails the test that expects
    // false.
    bool unknownId = true;
};

class ControlPanelParent : public QvTesting::DocumentSheetFixture {
protected:
    void TearDown() override {
        // The opener goes first, while the fixture's own set-up still stands.
        closeOpener();
        DocumentSheetFixture::TearDown();
    }

    // Can be called twice: a test calls it after each case and TearDown once more, and the reset
    // members make the second call do nothing.
    void closeOpener() {
        // The window has to go before its class, because a class cannot be unregistered while a
        // window of it exists. Destroying the top window takes its child along.
        if (top_)
            DestroyWindow(top_);
        top_ = nullptr;
        for (const std::wstring& name : registered_)
            UnregisterClassW(name.c_str(), nullptr);
        registered_.clear();
    }

    // A top-level window of class `name` holding the child window the sheet opens over: the
    // page reaches it through its sheet's owner and then the child's parent.
    HWND openerOfClass(const std::wstring& name) {
        // #32770 is the system's own dialog class, so it is neither registered here nor put on the
        // list to unregister.
        if (name != L"#32770") {
            WNDCLASSEXW cls{};
            cls.cbSize = sizeof cls;
            cls.lpfnWndProc = DefWindowProcW;
            cls.lpszClassName = name.c_str();
            EXPECT_TRUE(RegisterClassExW(&cls));
            registered_.push_back(name);
        }
        top_ = CreateWindowExW(0, name.c_str(), L"Printers", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                               nullptr, nullptr, nullptr);
        EXPECT_TRUE(top_);
        return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top_, nullptr,
                               nullptr, nullptr);
    }

    // Opens the document sheet over `opener` and asks every form on its first turn.
    Answers askOnTheSheet(HWND opener) {
        // open() does not return until the sheet closes, so the script that asks and then cancels
        // is installed before it. The script writes into this local object by reference, which
        // holds because open() ends before the function does.
        Answers answers;
        QvPrintSys::WholeDevmode devmode = callerDevmode({});
        DocumentProperties dialog(*entry, devmode);
        dialog.sheet().parent = opener;
        Win::installScriptedUser(
            Win::Script()
                .then([&](const Win::LoopTurn&) {
                    SmartPtr<QvistObj> holder = sheetHost();
                    UIHost& host = *holder->get();
                    SmartPtr<XUL::Visible> widget = host.getGUI()->findComponent(L"PaperSize");
                    ASSERT_TRUE(widget);
                    for (int admin = 0; admin < 2; ++admin) {
                        // Set before the three questions so that each of them sees the same user.
                        QvPlatform::Groups::setAdministrator(admin ? Admin::Linked : Admin::None);
                        answers.widgetWithoutAdmin[admin] = isParentControlPanel(widget, false);
                        answers.widget[admin] = isParentControlPanel(widget);
                        answers.hostAndId[admin] = isParentControlPanel(host, L"PaperSize");
                    }
                    // The loop leaves the administrator set, so over a stub window a false answer
                    // here comes from the missing widget and not from the user's rights.
                    answers.unknownId = isParentControlPanel(host, L"no_such_widget");
                })
                .then([](const Win::LoopTurn& turn) { Win::pressSheetButton(turn.window, IDCANCEL); }));
        dialog.open();
        return answers;
    }

    HWND top_ = nullptr;
    std::vector<std::wstring> registered_;
};

// Over StubWindow32 the form without the administrator check gives true for both users, and the
// other two give false, then true. The class stubwindow, in other case and without the 32, does
// not count.
TEST_F(ControlPanelParent, OnlyAStubWindowClassAboveTheSheetCountsAndTwoFormsAskForAnAdministrator) {
    struct Case {
        std::wstring className;
        bool stub;
    };
    const Case cases[] = {{L"StubWindow32", true}, {L"stubwindow", false}, {L"#32770", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.className));
        const Answers answers = askOnTheSheet(openerOfClass(c.className));
        for (int admin = 0; admin < 2; ++admin) {
            SCOPED_TRACE(admin ? "administrator" : "standard user");
            EXPECT_EQ(answers.widgetWithoutAdmin[admin], c.stub);
            EXPECT_EQ(answers.widget[admin], c.stub && admin);
            EXPECT_EQ(answers.hostAndId[admin], c.stub && admin);
        }
        EXPECT_FALSE(answers.unknownId);
        // Each case opens its own window, so the previous one and its class are gone before the
        // next is created.
        closeOpener();
    }
}

// The user is made an administrator first, so the refusals come from the headless toolkit. The
// last line asks with no widget at all, which also has to answer false rather than fail.
TEST_F(ControlPanelParent, AHeadlessGuiIsNeverTheControlPanel) {
    QvPlatform::Groups::setAdministrator(Admin::Effective);
    SmartPtr<XUL::Toolkit> toolkit(new XUL::Toolkit(nullptr, true));
    SmartPtr<XUL::Panel> panel(new XUL::Panel(toolkit));
    panel->realise();
    EXPECT_FALSE(isParentControlPanel(panel, false));
    EXPECT_FALSE(isParentControlPanel(panel));
    EXPECT_FALSE(isParentControlPanel(SmartPtr<XUL::Visible>(), false));
}

} // namespace
