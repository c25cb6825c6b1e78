// The print-time choice in a "PrePrint" host on the Win32 peers under a scripted user: a template
// applied for the job, Cancel, OK with the copies override, a job already cancelled, and what
// follows every way of closing (the drawers' papers, custom sizes the printer lacks); the plug-in's
// custom size limits.
#include "tests/fixture/OneTouchFixture.h"

#include "CustomPaperSizeLimits.h"
#include "properties/SettingText.h"
#include "qvplatform/Spooler.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/text/TextBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

// The address under which the dialog is found among the GUI's sub-dialogs.
const wchar_t* const kDialog = L"chrome://onetouch/content/dlg_onetouchprint.xul";

// Here the dialog comes up while runHost is still running, unlike the property page. printTime
// therefore takes the user's steps in advance, and expectations on the outcome follow after it
// returns.
class PrintTimeChoice : public QvTesting::OneTouchFixture {
protected:
    // prof001 also carries "OneTouchShowDlg" as "False". printTime sets that value to "True", so a
    // template that wrongly applied it would be noticed.
    void SetUp() override {
        OneTouchFixture::SetUp();
        writeList(QvTesting::profileListFile(
            {{"prof000", "prof000.xml", "Draft", {}}, {"prof001", "prof001.xml", "Three copies", {}}},
            {"prof000", "prof001", "None", "None", "None", "None"}));
        QvTesting::writeHostFile(userFolder() + L"\\" + configured("orvelle.prefix") + L"prof001.xml",
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QvPropertyManager>"
                                 "<Item id=\"NumberOfCopies\" value=\"3\"/>"
                                 "<Item id=\"Orientation\" value=\"Landscape\"/>"
                                 "<Item id=\"OneTouchShowDlg\" value=\"False\"/></QvPropertyManager>");
    }
    // A print-time host with the choice on: `before` sets the model up, the user takes one step a
    // turn of the dialog's loop, the last closing it.
    void printTime(const std::function<void(PropertyManager&)>& before,
                   std::vector<std::function<void()>> steps) {
        // Each step is copied into its lambda, so the script does not depend on the loop variable
        // or on the caller's vector.
        Win::Script script;
        for (const auto& step : steps)
            script.then([step](const Win::LoopTurn&) { step(); });
        // Must come before runHost, because the dialog runs its own loop inside that call and
        // would otherwise have no user to close it.
        Win::installScriptedUser(script);
        runHost("PrePrint", [&](UIHost& h) {
            PropertyManager& values = h.model()->toPropManager();
            // Set before `before` runs, so a test can still override it. These values have to be
            // in the model before the choice is made whether to show the dialog.
            values["OneTouchShowDlg"] = "True";
            // Some tests pass an empty function, and calling an empty std::function throws.
            if (before)
                before(values);
        });
        Win::installScriptedUser({});
    }
    // Looks the dialog up afresh on each call and gives null when there is none, which the test of
    // the cancelled job relies on. root() below follows the pointer and so needs a dialog that is
    // open.
    SmartPtr<XUL::GUI> dialog() { return host->getGUI()->findSubDialog(kDialog); }
    SmartPtr<XUL::SubDialog> root() { return SmartPtr<XUL::SubDialog>(dialog()->getRoot()); }
    std::function<void()> pressOk() {
        // Returns a step and does not press now: the steps are put together before the host and
        // its dialog exist, so the button may be looked up only when the step runs.
        return [this] { Win::click(windowOf(*root()->getOKButton())); };
    }
    std::function<void()> pressCancel() {
        return [this] { Win::click(windowOf(*root()->getCancelButton())); };
    }
    std::function<void()> clickTemplate(const wchar_t* key) {
        // The pointer to the key is captured, not the text, so callers must pass a string that
        // outlives the script, such as a literal.
        return [this, key] { Win::click(windowOf(*host->getGUI()->findComponent(key))); };
    }
    // Tells a value that is absent from one that is present, which reading it as text might not.
    bool inModel(const char* name) { return modelValues().exists(name); }
};

TEST_F(PrintTimeChoice, ATemplateAppliesItsProfileForTheJobAndClearsTheCredentials) {
    // Recorded during the first step, which only looks and takes a picture; the second step clicks
    // the template and so closes the dialog.
    bool shown = false;
    printTime(
        [](PropertyManager& values) {
            // The credentials and the schedule are filled in first, so that finding them reset
            // afterwards means something.
            values["PrivatePrintPassword"] = "1234";
            values["SchedulePrintDateTime"] = "1900000000";
            values["SubDialogOpened"] = "True";
        },
        {[&] {
             shown = static_cast<bool>(dialog());
             QvPlatform::Gdi::savePng(QvPlatform::Gdi::renderWindow(windowOf(*root())),
                                      (pictureFolder("quickprofile") / "print_time_choice.png").string());
         },
         clickTemplate(L"BUTTON1")});
    EXPECT_TRUE(shown);
    EXPECT_EQ(modelValue("NumberOfCopies"), "3");
    // The profile names "Landscape", and a click on the property page would apply it, but at print
    // time the orientation does not enter the model.
    EXPECT_FALSE(inModel("Orientation"));
    EXPECT_EQ(modelValue("templateProfileClicked"), "True");
    EXPECT_EQ(modelValue("ChkNumberOfCopies"), "True");
    // With no copies override ticked, the template's copies are the profile's 3. On the property
    // page they came from the number the plug-in had kept.
    EXPECT_EQ(modelValue("templateNumberOfCopies"), "3");
    EXPECT_EQ(modelValue("PrivatePrintPassword"), "");
    EXPECT_EQ(modelValue("SchedulePrintDateTime"), "0");
    // Asks for "not True", so the test holds whether the value is "False" or was never set.
    EXPECT_NE(modelValue("CancelJob"), "True");
    // The profile's "notemplate" feature is not applied.
    EXPECT_EQ(modelValue("OneTouchShowDlg"), "True");
}

TEST_F(PrintTimeChoice, CancelCancelsTheJob) {
    printTime({}, {pressCancel()});
    EXPECT_EQ(modelValue("CancelJob"), "True");
    // Cancel must leave no sign of a chosen template, or the job would look as if one had been
    // applied.
    EXPECT_NE(modelValue("templateProfileClicked"), "True");
}

TEST_F(PrintTimeChoice, OkAfterTickingTheCopiesBoxKeepsTheTypedCopiesAndResetsTheFlag) {
    // 2 is the job's own number. It is what ticking the box copies over, and it differs from the
    // 25 typed afterwards.
    printTime([](PropertyManager& values) { values["NumberOfCopies"] = "2"; },
              {[&] {
                   SmartPtr<XUL::CheckBox> check = dialog()->findComponent(L"chk_TmpltNumOfCopies");
                   check->click();
                   Win::pump();
                   // The flag is "True" while the dialog is open and "False" after OK, so it has
                   // to be checked here as well as at the end.
                   EXPECT_EQ(modelValue("ChkNumberOfCopies"), "True");
                   EXPECT_EQ(modelValue("templateNumberOfCopies"), "2");
                   HWND box = windowOf(*dialog()->findComponent(L"edt_TmpltNumOfCopies"));
                   Win::click(box);
                   // The whole text is selected so that 25 replaces the 2 instead of joining it.
                   SendMessageW(box, EM_SETSEL, 0, -1);
                   Win::typeText(L"25");
               },
               [&] {
                   // A turn of its own, so that the typed characters have been taken in before the
                   // focus leaves the box. OK is pressed a turn later still.
                   SetFocus(nullptr);
                   Win::pump();
               },
               pressOk()});
    EXPECT_EQ(modelValue("ChkNumberOfCopies"), "False");
    // OK resets the flag but not the number: 25 remains in both template values.
    EXPECT_EQ(modelValue("templateNumberOfCopies"), "25");
    EXPECT_EQ(modelValue("templateNumberOfCopiestemp"), "25");
    EXPECT_NE(modelValue("CancelJob"), "True");
}

// The one step does nothing but set `asked`. If a dialog came up its loop would run the step, so
// `asked` staying false shows that no loop was started.
TEST_F(PrintTimeChoice, AJobAlreadyCancelledShowsNothing) {
    bool asked = false;
    printTime([](PropertyManager& values) { values["CancelJob"] = "True"; }, {[&] { asked = true; }});
    EXPECT_FALSE(asked);
    EXPECT_FALSE(dialog());
}

TEST_F(PrintTimeChoice, CoverAndInterleaveSheetsTakeTheirDrawersPaper) {
    printTime(
        [](PropertyManager& values) {
            // For the "Manual" source the size is read from "Manual_PaperSize" but the type from
            // "Bypass_PaperType". "Manual_PaperType" holds a different value, "Plain", so reading
            // it by mistake would show.
            values["FrontCoverPaperSource"] = "Manual";
            values["Manual_PaperSize"] = "A4";
            values["Manual_PaperType"] = "Plain";
            values["Bypass_PaperType"] = "Thick1";
            // For the "Inserter" source both size and type come from the inserter's own pair of
            // values.
            values["BackCoverPaperSource"] = "Inserter";
            values["InserterUnitPaperSize"] = "A3";
            values["InserterUnitPaperType"] = "Colour";
            values["InterleavePaperSource"] = "";
            values["InterleavePaperType"] = "Kept";
            values["InterleavePaperSize"] = "KeptSize";
        },
        {pressCancel()});
    EXPECT_EQ(modelValue("FrontCoverPaperType"), "Thick1");
    EXPECT_EQ(modelValue("FrontCoverPaperSize"), "A4");
    EXPECT_EQ(modelValue("BackCoverPaperType"), "Colour");
    EXPECT_EQ(modelValue("BackCoverPaperSize"), "A3");
    // The interleave sheet's two values come through exactly as they were set.
    EXPECT_EQ(modelValue("InterleavePaperType"), "Kept");
    EXPECT_EQ(modelValue("InterleavePaperSize"), "KeptSize");
}

// When the dialog closes, a custom size is checked against the forms the printer offers. One that
// is missing goes back to what the model held before the dialog, and the print and original sizes
// are judged separately.
TEST_F(PrintTimeChoice, ACustomSizeThePrinterLacksIsRestored) {
    QvPlatform::Spooler::FormSetup form;
    form.name = L"Mine";
    // In thousandths of a millimetre: 200 by 250 mm, which lies inside the limits of the fallback
    // family in the table test. The form must exist before the host runs, so that it can be
    // offered.
    form.cx = 200000;
    form.cy = 250000;
    QvPlatform::Spooler::addForm(form);
    // Before: the printer's own custom form for print, a standard original. The "profile" then
    // names a custom print form the printer lacks.
    printTime(
        [](PropertyManager& values) {
            values["OriginalPaperSize"] = "A4";
            values["PrintPaperSize"] = "Custom";
            values["CustomPrintPaperSize"] = "Mine";
        },
        {[&] {
             // Writes straight into the model while the dialog is open, in place of a profile that
             // names these sizes. "Nope" was never added as a form, while "Mine" was.
             modelValues()["CustomPrintPaperSize"] = "Nope";
             modelValues()["OriginalPaperSize"] = "Custom";
             modelValues()["CustomOriginalPaperSize"] = "Mine";
         },
         pressOk()});
    EXPECT_EQ(modelValue("PrintPaperSize"), "Custom");
    // "Nope" gives way to the earlier name, and "Custom" stays because it was already the print
    // size before the dialog.
    EXPECT_EQ(modelValue("CustomPrintPaperSize"), "Mine");
    // The original's form is offered: it stays.
    EXPECT_EQ(modelValue("OriginalPaperSize"), "Custom");
    EXPECT_EQ(modelValue("CustomOriginalPaperSize"), "Mine");
}

TEST_F(PrintTimeChoice, WithoutAFittingFormBothSizesAreRestored) {
    QvPlatform::Spooler::FormSetup tooWide;
    tooWide.name = L"Banner";
    // 900 mm is wider than the widest limit in the table below, 313.4 mm, so the form exists in
    // the spooler but is not offered.
    tooWide.cx = 900000;
    tooWide.cy = 250000;
    QvPlatform::Spooler::addForm(tooWide);
    printTime(
        [](PropertyManager& values) {
            values["OriginalPaperSize"] = "A4";
            values["PrintPaperSize"] = "A4";
        },
        {[&] {
             modelValues()["OriginalPaperSize"] = "Custom";
             modelValues()["CustomOriginalPaperSize"] = "Banner";
         },
         pressOk()});
    EXPECT_EQ(modelValue("OriginalPaperSize"), "A4");
    // The print size was "A4" from the start and no step touches it, so restoring both sizes must
    // leave it as it was.
    EXPECT_EQ(modelValue("PrintPaperSize"), "A4");
}

// The limits are chosen from the model name first and the second name after that; filterForms then
// uses them to drop forms in place.
TEST(CustomPaperSizeLimitsTable, TheFamiliesLimits) {
    struct Case {
        const char* model;
        const char* mervale;
        double minW, maxW, minH, maxH;
    };
    // "EX-VQ" keeps its 313.4 mm even together with "HIGH", so the model name goes first. Names
    // are matched with their case: "ex-vq" with "high" falls through to the same limits as
    // "Universal".
    const Case cases[] = {
        {"EX-VQ", "", 100.0, 313.4, 148.0, 1200.0},     {"Corlis", "", 100.0, 305.0, 148.0, 1200.0},
        {"Brevan", "", 100.0, 305.0, 148.0, 1200.0},    {"EX-TOLV", "", 100.0, 305.0, 148.0, 1200.0},
        {"Other", "HIGH", 100.0, 305.0, 148.0, 1200.0}, {"Other", "HIGH2", 100.0, 305.0, 148.0, 1200.0},
        {"EX-VQ", "HIGH", 100.0, 313.4, 148.0, 1200.0}, {"Dunmere", "", 64.0, 215.9, 127.0, 1320.8},
        {"Ferrow", "", 64.0, 215.9, 127.0, 1320.8},     {"Lomaris", "", 98.0, 215.9, 148.0, 1320.8},
        {"Universal", "", 100.0, 297.0, 148.0, 431.8},  {"ex-vq", "high", 100.0, 297.0, 148.0, 431.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.mervale);
        const CustomPaperSizeLimits limits(c.model, c.mervale);
        // Compared exactly, without a tolerance, so the limits must be the very values of the
        // table and not the result of a conversion that rounds.
        EXPECT_EQ(limits.getMinWidthMM(), c.minW);
        EXPECT_EQ(limits.getMaxWidthMM(), c.maxW);
        EXPECT_EQ(limits.getMinHeightMM(), c.minH);
        EXPECT_EQ(limits.getMaxHeightMM(), c.maxH);
    }
    // The bounds are included; names lose U+FFFE and U+FFFF, and an empty name goes.
    std::vector<Form> forms(4);
    // Sits exactly on the lower bounds of "Universal": 100000 and 148000 thousandths are 100.0 and
    // 148.0 mm, so it must be kept.
    forms[0].name = L"Low";
    forms[0].width = 100000;
    forms[0].height = 148000;
    // Sits on the upper bounds, 297.0 by 431.8 mm, and also ends in a character that must go, so
    // it is kept under the name "High".
    forms[1].name = std::wstring(L"High\xFFFF");
    forms[1].width = 297000;
    forms[1].height = 431800;
    forms[2].name = L"Over";
    // One thousandth of a millimetre over the maximum width is enough to drop the form, although
    // its height fits.
    forms[2].width = 297001;
    forms[2].height = 200000;
    // The size would fit, but nothing is left of the name once the character is removed, so the
    // form goes.
    forms[3].name = std::wstring(L"\xFFFE");
    forms[3].width = 200000;
    forms[3].height = 200000;
    CustomPaperSizeLimits("Universal", "").filterForms(forms);
    // Stops here on a wrong size, because the next two lines index the vector.
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0].name, L"Low");
    EXPECT_EQ(forms[1].name, L"High");
}

} // namespace
