// Whether the Basic page's sheet was opened from the Control Panel (its owner's window class holds
// "StubWindow") and, where asked, by an administrator.
#include "tests/fixture/BasicTabFixture.h"

#include "commonleftbox/ParentControlPanel.h"
#include "qvplatform/Identity.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

class ParentControlPanel : public QvTesting::BasicTabFixture {
protected:
    void TearDown() override {
        QvPlatform::Identity::setAdministrator(false);
        BasicTabFixture::TearDown();
    }
};

TEST_F(ParentControlPanel, IsTheStubWindowsSheetForAnAdministrator) {
    struct Case {
        std::optional<const wchar_t*> ownerClass;
        bool administrator;
        bool hostForm;    // isParentControlPanel(host, "tab_basic")
        bool controlForm; // isParentControlPanel(page, false)
    };
    const Case cases[] = {
        {L"QvStubWindow", true, true, true},          {L"QvStubWindow", false, false, true},
        {L"QvPanelStubWindowHost", true, true, true}, {L"QvAppWindow", true, false, false},
        {L"QvStubwindow", true, false, false},        {std::nullopt, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.ownerClass.value_or(L"(no owner)")) +
                     (c.administrator ? " administrator" : ""));
        QvPlatform::Identity::setAdministrator(c.administrator);
        HWND owner = nullptr;
        if (c.ownerClass) {
            WNDCLASSEXW windowClass{};
            windowClass.cbSize = sizeof windowClass;
            windowClass.lpfnWndProc = DefWindowProcW;
            windowClass.lpszClassName = *c.ownerClass;
            RegisterClassExW(&windowClass);
            owner = CreateWindowExW(0, *c.ownerClass, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                    nullptr, nullptr, nullptr);
            ASSERT_TRUE(owner);
        }
        sheet.parent = owner;
        bool hostForm = !c.hostForm, controlForm = !c.controlForm;
        runSheet({[&](const Win::LoopTurn&) {
            hostForm = isParentControlPanel(*host, L"tab_basic");
            controlForm = isParentControlPanel(widget(L"tab_basic"), false);
        }});
        EXPECT_EQ(hostForm, c.hostForm);
        EXPECT_EQ(controlForm, c.controlForm);
        EXPECT_FALSE(isParentControlPanel(*host, L"NoSuchWidget"));
        sheet.parent = nullptr;
        if (owner) {
            DestroyWindow(owner);
            UnregisterClassW(*c.ownerClass, nullptr);
        }
    }
}

} // namespace
