// The two overlay name dialogs under a scripted user on the Win32 peers: OK follows the typed
// name, the second form refuses the "None" text of every locale of the base package, and a
// name that could not name a file is refused with a message and stores nothing.
#include "tests/fixture/SubDialogFixture.h"

#include "commonleftbox/DlgOverlayPrint.h"
#include "commonleftbox/DlgOverlayPrintV2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const wchar_t* const kDialog = L"dlg_ovlprint";
const wchar_t* const kBox = L"text_overlayname";

class OverlayNameDialogs : public QvTesting::SubDialogFixture {
protected:
    void SetUp() override {
        SubDialogFixture::SetUp();
        modelValues()["OverlayImageName"] = "";
    }
    // Either form.
    SmartPtr<OverlayNameDialog> make(bool second) {
        if (second)
            return SmartPtr<OverlayNameDialog>(new DlgOverlayPrintV2(*host, owner));
        return SmartPtr<OverlayNameDialog>(new DlgOverlayPrint(*host, owner));
    }
    Step typeName(std::wstring typed) { return type(kDialog, kBox, typed); }
    // Types each text in turn and notes whether OK is enabled after it.
    std::vector<bool> okAfter(OverlayNameDialog& dialog, const std::vector<std::wstring>& texts) {
        std::vector<bool> enabled;
        std::vector<Step> steps = {check([&] { enabled.push_back(okEnabled(kDialog)); })};
        for (const std::wstring& typed : texts) {
            steps.push_back(typeName(typed));
            steps.push_back(check([&] { enabled.push_back(okEnabled(kDialog)); }));
        }
        steps.push_back(pressCancel(kDialog));
        run(dialog, steps);
        return enabled;
    }
};

TEST_F(OverlayNameDialogs, AnEmptyNameDisablesOKAndOneCharacterEnablesIt) {
    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "second form" : "first form");
        SmartPtr<OverlayNameDialog> dialog = make(second);
        EXPECT_EQ(okAfter(*dialog, {L"a", L""}), (std::vector<bool>{false, true, false}));
        EXPECT_TRUE(dialog->isCancelPressed());
        EXPECT_EQ(modelValue("OverlayImageName"), "") << "Cancel stores nothing";
    }
}

TEST_F(OverlayNameDialogs, NamesAreCutAt63UnitsAndAStoredNameIsShown) {
    modelValues()["OverlayImageName"] = "Letterhead";
    SmartPtr<OverlayNameDialog> dialog = make(false);
    std::wstring before, after;
    bool ok = false;
    run(*dialog,
        {check([&] {
             before = text(kDialog, kBox);
             ok = okEnabled(kDialog);
         }),
         typeName(std::wstring(70, L'n')), check([&] { after = text(kDialog, kBox); }), pressOK(kDialog)});
    EXPECT_EQ(before, L"Letterhead");
    EXPECT_TRUE(ok);
    EXPECT_EQ(after, std::wstring(63, L'n'));
    EXPECT_EQ(modelValue("OverlayImageName"), std::string(63, 'n'));
}

TEST_F(OverlayNameDialogs, TheSecondFormRefusesEveryLocalesNoneTextButNotInOtherCase) {
    SmartPtr<DlgOverlayPrintV2> dialog(new DlgOverlayPrintV2(*host, owner));
    const std::vector<bool> enabled =
        okAfter(*dialog, {L"None", L"x", L"Keine", L"none", L"KEINE", L"Nonee"});
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, false, true, true, true}));
    std::vector<std::wstring> reserved = dialog->reservedNames();
    std::sort(reserved.begin(), reserved.end());
    EXPECT_EQ(reserved, (std::vector<std::wstring>{L"Keine", L"None"})) << "one per locale";
    // The first form reserves nothing.
    EXPECT_EQ(okAfter(*make(false), {L"None"}), (std::vector<bool>{false, true}));
}

TEST_F(OverlayNameDialogs, ANameThatCouldNotNameAFileIsRefusedWithAMessage) {
    const struct {
        const wchar_t* typed;
        bool stored;
    } cases[] = {
        {L"a\\b", false}, {L"..", false},    {L"x:y", false}, {L"a/b", false},
        {L"q?", false},   {L"Logo 1", true}, {L"v1.2", true},
    };
    for (const auto& c : cases)
        for (bool second : {false, true}) {
            SCOPED_TRACE(narrow(c.typed) + (second ? " second form" : " first form"));
            modelValues()["OverlayImageName"] = "";
            messages.clear();
            SmartPtr<OverlayNameDialog> dialog = make(second);
            std::vector<Step> steps = {typeName(c.typed), pressOK(kDialog)};
            if (!c.stored)
                steps.insert(steps.end(),
                             {answerMessage(kDialog, L"dlg_overlaynameerror"), pressCancel(kDialog)});
            run(*dialog, steps);
            EXPECT_EQ(modelValue("OverlayImageName"), c.stored ? narrow(c.typed) : "");
            EXPECT_EQ(messages.size(), c.stored ? 0u : 1u);
        }
}

} // namespace
