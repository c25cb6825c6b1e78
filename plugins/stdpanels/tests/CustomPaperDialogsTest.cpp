// The custom paper size dialogs over the Others page of a printer's document sheet, worked by a
// scripted user: the entry of one size within the family's limits and its names, and the list
// that adds, deletes, cancels and on OK changes the printer's forms, the pages' paper size lists,
// the drawers and "CustomPapers". Pictures of both dialogs go under build/test/pictures.
#include "tests/fixture/OthersTabFixture.h"

#include "core/PrinterRegistry.h"
#include "core/TextConv.h"
#include "forms/Forms.h"
#include "paper/DlgCustomPaperSize.h"
#include "paper/DlgCustomPaperSizeDetail.h"
#include "qvplatform/Controls.h"
#include "qvplatform/Gdi.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Spooler.h"
#include "testing/PlatformRoot.h"
#include "ui/components/dialogs/SubDialog.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Qvist;
namespace Win = QvPlatform::Windows;
namespace Spooler = QvPlatform::Spooler;

namespace {

using Names = std::vector<std::wstring>;
using Step = std::function<void(const Win::LoopTurn&)>;

// The tests drive both dialogs from inside their own loop: a scripted user is installed, show()
// runs the dialog, and each loop turn either answers a message dialog on top or takes the next
// step of the test. Steps read the native windows while these are there and leave what they saw in
// locals, which are compared once show() has returned. The list tests share one forms list with
// the dialog, so its rows can be checked during a step and afterwards. Other state passes through
// the page's model values, the registry and the spooler's forms. These URLs tell the nested
// documents apart.
const wchar_t* const kConfirmLarge = L"chrome://base/content/dlg_confirmcustom.xul";
const wchar_t* const kConfirmDelete = L"chrome://base/content/dlg_confirmdelete.xul";
const wchar_t* const kEntry = L"chrome://base/content/dlg_custompapersizedetail.xul";

// The dialogs with their own GUI in reach of the test.
struct Entry : DlgCustomPaperSizeDetail {
    using DlgCustomPaperSizeDetail::DlgCustomPaperSizeDetail;
    SmartPtr<XUL::GUI> gui() const { return getGUI(); }
};
struct List : DlgCustomPaperSize {
    using DlgCustomPaperSize::DlgCustomPaperSize;
    SmartPtr<XUL::GUI> gui() const { return getGUI(); }
};

// The cast to a reference throws std::bad_cast on a peer of another kind instead of giving null,
// and the peer itself is dereferenced unchecked. The widget must therefore have its Win32 peer
// already.
HWND windowOf(XUL::Visible& widget) {
    return dynamic_cast<XUL::Win32Peer&>(*widget.getPeer()).getHWND();
}

// The component found is dereferenced unchecked, so `id` must name one that the document of `gui`
// contains.
HWND windowIn(const SmartPtr<XUL::GUI>& gui, const wchar_t* id) {
    return windowOf(*gui->findComponent(id));
}

std::wstring textOf(HWND window) {
    // One character more than the text length leaves room for the terminator that GetWindowTextW
    // counts in its buffer size. For "100.0" the buffer holds 6, the call returns 5 and the resize
    // cuts the terminator off; an empty box ends as an empty string.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Asks the native window, not the widget, so the answer is the state that a user's click would
// meet.
bool okEnabledIn(const SmartPtr<XUL::GUI>& gui) {
    SmartPtr<XUL::SubDialog> root = gui->getRoot();
    return IsWindowEnabled(windowOf(*root->getOKButton())) != FALSE;
}

void pressIn(const SmartPtr<XUL::GUI>& gui, bool ok) {
    SmartPtr<XUL::SubDialog> root = gui->getRoot();
    Win::click(windowOf(ok ? *root->getOKButton() : *root->getCancelButton()));
}

// The message document `url` over `over` when it is the dialog of this loop turn.
SmartPtr<XUL::GUI> shownMessage(const SmartPtr<XUL::GUI>& over, const wchar_t* url,
                                const Win::LoopTurn& turn) {
    SmartPtr<XUL::GUI> message = over ? over->findSubDialog(url) : nullptr;
    SmartPtr<XUL::SubDialog> root = message ? SmartPtr<XUL::SubDialog>(message->getRoot()) : nullptr;
    // A message document can be found without being the dialog this turn belongs to. isRealised()
    // has to come before windowOf(), which needs a peer. Without the comparison with the turn's
    // window, a message that is not the one in front would be answered.
    if (!root || !root->isRealised() || windowOf(*root) != turn.window)
        return nullptr;
    return message;
}

void writePicture(HWND window, const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::path(QvTesting::binDir()).parent_path() / "pictures" / "CustomPaperDialogs";
    std::filesystem::create_directories(folder);
    // Lets waiting messages run first, so that the picture shows the outcome of the steps taken so
    // far.
    Win::pump();
    // A picture that can't be written fails the test but lets the script go on, so the dialog
    // still gets closed.
    EXPECT_TRUE(QvPlatform::Gdi::savePng(QvPlatform::Gdi::renderWindow(window),
                                         (folder / std::filesystem::path(name + ".png")).string()))
        << name;
}

class CustomPaperDialogs : public QvTesting::OthersTabFixture {
protected:
    // The page has to be run before a test body starts, because both dialogs are constructed over
    // others().gui.
    void SetUp() override {
        OthersTabFixture::SetUp();
        runOthers();
    }
    // One test sets another Windows version. Resetting it here and not in that test keeps it from
    // reaching later tests even when a failed ASSERT leaves the body early.
    void TearDown() override {
        QvPlatform::Version::reset();
        OthersTabFixture::TearDown();
    }

    // What the entry dialog gave and what the user saw in it.
    struct Result {
        // Taken from the dialog after it closes; after Cancel its name is expected to be empty.
        Form form;
        int confirmations = 0;
        // Read just before the last button is pressed, and it also decides which button that is.
        bool okEnabled = false;
        // The texts in the boxes at that same moment, which can differ from what was typed, as
        // with a name that is cut to the box's length.
        std::wstring width, height, nameShown;
    };
    // The user types the name (when given) and the two sizes (when given), optionally after
    // choosing a unit, and presses OK; a size warning is answered, ticking "DoNotShowAgain" when
    // asked to; `cancel` presses Cancel instead of OK.
    Result enter(const std::wstring& name, const std::wstring& width, const std::wstring& height,
                 const wchar_t* unitRadio = nullptr, bool silence = false, bool cancel = false) {
        Result result;
        SmartPtr<Entry> dialog(new Entry(*host, others().gui));
        SmartPtr<XUL::GUI> gui = dialog->gui();
        // The steps capture this call's locals and parameters by reference. That holds because
        // they run only during show() below and the script is removed before the function returns.
        std::vector<Step> steps;
        if (unitRadio)
            steps.push_back([&, unitRadio](const Win::LoopTurn&) { Win::click(windowIn(gui, unitRadio)); });
        if (!name.empty())
            steps.push_back([&](const Win::LoopTurn&) { typeInto(windowIn(gui, L"name"), name); });
        // An empty text adds no step, so the box keeps the value it opened with.
        if (!width.empty())
            steps.push_back([&](const Win::LoopTurn&) { typeInto(windowIn(gui, L"width"), width); });
        if (!height.empty())
            steps.push_back([&](const Win::LoopTurn&) { typeInto(windowIn(gui, L"height"), height); });
        // Everything the user saw is read before the button is pressed, since the press may close
        // the dialog and take its windows with it.
        steps.push_back([&](const Win::LoopTurn&) {
            result.okEnabled = okEnabledIn(gui);
            result.width = textOf(windowIn(gui, L"width"));
            result.height = textOf(windowIn(gui, L"height"));
            result.nameShown = textOf(windowIn(gui, L"name"));
            // A disabled OK turns into Cancel, so a refused name ends the dialog and leaves its
            // mark in result.okEnabled.
            pressIn(gui, !cancel && result.okEnabled);
        });
        size_t next = 0;
        // The warning is looked for before any step, because it has the turn while it is in front
        // and the entry's own controls must wait.
        Win::installScriptedUser([&](const Win::LoopTurn& turn) {
            if (SmartPtr<XUL::GUI> warning = shownMessage(gui, kConfirmLarge, turn)) {
                ++result.confirmations;
                if (silence)
                    Win::click(windowIn(warning, L"DoNotShowAgain"));
                pressIn(warning, true);
                // Answering the warning uses up the turn but no step, so the script goes on where
                // it was.
                return;
            }
            // Each turn takes one step, which gives the dialog time to react in between. A dialog
            // still open after the last step is cancelled; otherwise show() would not return.
            if (next < steps.size())
                steps[next++](turn);
            else
                pressIn(gui, false);
        });
        dialog->show();
        // Removes the user before the locals that its steps refer to go out of scope.
        Win::installScriptedUser({});
        result.form = dialog->getForm();
        return result;
    }

    SmartPtr<FormsListData> formsOf(std::vector<Form> forms) {
        return SmartPtr<FormsListData>(new FormsListData(host->getToolkit(), std::move(forms), false));
    }
    // Runs the list dialog over the page with the user's steps, then OK or Cancel.
    void runList(SmartPtr<FormsListData> forms, std::vector<std::function<void(List&)>> steps, bool ok) {
        // The dialog works on the caller's own list, so a test can look at `forms` while the steps
        // run and again after the dialog has closed.
        SmartPtr<List> dialog(new List(*host, others().gui, forms));
        size_t next = 0;
        Win::installScriptedUser([&](const Win::LoopTurn& turn) {
            // The delete question is answered with OK in a turn of its own. A step that clicks
            // delete is thus followed by a step that already finds the row gone.
            if (SmartPtr<XUL::GUI> question = shownMessage(dialog->gui(), kConfirmDelete, turn)) {
                pressIn(question, true);
                return;
            }
            // Once the steps are used up, each further turn presses the closing button chosen by
            // `ok`.
            if (next < steps.size())
                steps[next++](*dialog);
            else
                pressIn(dialog->gui(), ok);
        });
        dialog->show();
        Win::installScriptedUser({});
    }
    static bool enabledIn(List& dialog, const wchar_t* id) {
        return IsWindowEnabled(windowIn(dialog.gui(), id)) != FALSE;
    }
    // The custom entries of a paper size list as "id = label".
    Names customEntries(const wchar_t* list) {
        // Custom ids carry one letter before "PS_", as in "OPS_Card" and "PPS_Card", so the match
        // must be at position 1. An id without "PS_" gives npos and is passed over.
        Names entries;
        SmartPtr<XUL::DefaultListData> data = listOf(list);
        for (uint64_t i = 0; i < data->size(); ++i)
            if (data->at(i).getId().find(L"PS_") == 1)
                entries.push_back(data->at(i).getId() + L" = " + data->at(i).getLabel());
        return entries;
    }
};

TEST_F(CustomPaperDialogs, TheEntryTurnsSizesIntoFormsWithinTheFamilysLimits) {
    // The boxes themselves keep a typed number within the family's range; OK clamps again.
    struct Case {
        // Names the case in the trace of a failed check.
        const char* what;
        const char* family;
        const char* unit; // "CusPapSizUnit" as the dialog opens
        std::wstring width, height;
        // In micrometres, after OK has put the shorter side first: 250 x 200 mm is expected as
        // 200000 x 250000.
        int32_t formWidth, formHeight;
        int confirmations; // of the large-size warning
    } const cases[] = {
        {"swapped so that the width is the shorter side", "Universal", "MM", L"250", L"200", 200000, 250000,
         0},
        {"inches to the nearest micrometre: Letter", "Universal", "INCH", L"8.5", L"11", 215900, 279400, 0},
        {"the greatest size of the default family asks nothing", "Universal", "MM", L"297", L"431.8", 297000,
         431800, 0},
        {"a tall family takes a long sheet, after a warning", "EX-VQ", "MM", L"210", L"1000", 210000, 1000000,
         1},
        {"a wide family", "Brevan", "INCH", L"12.34", L"12", 304800, 313436, 1},
    };
    int n = 0;
    // An inch is 25400 micrometres, so 8.5 x 11 gives 215900 x 279400. In the last case 12.34 x 12
    // gives 313436 x 304800, and the swap makes 304800 the width.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modelValues()["ModelSelection"] = c.family;
        modelValues()["CusPapSizUnit"] = c.unit;
        const Result result = enter(L"Size" + std::to_wstring(n++), c.width, c.height);
        // The box texts are printed with a failure because the boxes may already have changed the
        // typed number before OK converts it.
        EXPECT_EQ(result.form.width, c.formWidth) << narrow(result.width) << " x " << narrow(result.height);
        EXPECT_EQ(result.form.height, c.formHeight);
        EXPECT_EQ(value("CusPapSizUnit"), c.unit);
        EXPECT_EQ(result.confirmations, c.confirmations);
    }
}

TEST_F(CustomPaperDialogs, TheEntryOpensInTheUnitOfTheRegionAtTheLeastSize) {
    // The platform's system locale is English (United States): a North American shipment.
    modelValues()["CusPapSizUnit"] = "RegionUnit";
    // No size is typed, so the boxes show what the dialog opens with: 100 x 148 mm is 3.937 x
    // 5.827 inch, shown as 3.94 x 5.83.
    Result result = enter(L"Card", L"", L"");
    EXPECT_EQ(result.width, L"3.94");
    EXPECT_EQ(result.height, L"5.83");
    EXPECT_EQ(value("CusPapSizUnit"), "INCH") << "the region's unit is stored";
    // The form takes the size from the rounded text: 3.94 x 25400 is 100076, not the 100000 of the
    // limit in millimetres.
    EXPECT_EQ(result.form.width, 100076) << "3.94 inch";

    // Choosing millimetres shows the size in them.
    result = enter(L"Card", L"", L"", L"mm");
    // Converting the shown 3.94 inch back gives 100.076 mm, which would round to 100.1. The
    // expected 100.0 is the least size itself.
    EXPECT_EQ(result.width, L"100.0");
    EXPECT_EQ(value("CusPapSizUnit"), "MM");
}

TEST_F(CustomPaperDialogs, ASizeTextThatIsNoNumberKeepsTheEntryOpenWithNothingStored) {
    modelValues()["CusPapSizUnit"] = "MM";
    SmartPtr<Entry> dialog(new Entry(*host, others().gui));
    SmartPtr<XUL::GUI> gui = dialog->gui();
    // Stays false when OK closes the dialog, because the step that sets it then gets no turn.
    bool openAfterOk = false;
    Win::Script script;
    script.then([&](const Win::LoopTurn&) { typeInto(windowIn(gui, L"name"), L"Card"); })
        .then([&](const Win::LoopTurn&) {
            // The box's own text, past its number rules.
            SmartPtr<XUL::TextBox>(gui->findComponent(L"width"))->XUL::TextBox::setValue(L"wide");
            pressIn(gui, true);
        })
        .then([&](const Win::LoopTurn& turn) {
            // The turn after OK must belong to the entry's own window, so the dialog is neither
            // closed nor covered by a message.
            openAfterOk = turn.window == windowOf(*SmartPtr<XUL::SubDialog>(gui->getRoot()));
            pressIn(gui, false);
        });
    Win::installScriptedUser(script);
    dialog->show();
    Win::installScriptedUser({});
    EXPECT_TRUE(openAfterOk);
    // A form without a name is how the dialog tells its caller that no size was entered.
    EXPECT_TRUE(dialog->getForm().name.empty());
}

TEST_F(CustomPaperDialogs, ALargeSizeIsAskedAboutUntilTheUserSilencesIt) {
    modelValues()["ModelSelection"] = "EX-VQ";
    modelValues()["CusPapSizUnit"] = "MM";
    // 432 mm is just above the 431.8 mm that asks nothing. The test needs a tall family, whose
    // height limit of 1200 mm leaves 432 as it is; the default family would cap it at 431.8.
    EXPECT_EQ(enter(L"Tall1", L"297", L"432").confirmations, 1);
    const Result silenced = enter(L"Tall2", L"297", L"432", nullptr, true);
    EXPECT_EQ(silenced.confirmations, 1);
    // Silencing the warning must not cost the size: the form still gets the full 432 mm.
    EXPECT_EQ(silenced.form.height, 432000);
    EXPECT_EQ(value("CusDoNotShowDialog"), "True");
    // Depends on the "True" that the entry before it stored; no box is ticked here.
    EXPECT_EQ(enter(L"Tall3", L"297", L"432").confirmations, 0);
    // 297 x 431.8 is no large size.
    modelValues()["CusDoNotShowDialog"] = "False";
    // With the flag back at "False", a count of 0 can come only from the size and not from the
    // silenced warning.
    EXPECT_EQ(enter(L"Edge", L"297", L"431.8").confirmations, 0);
}

TEST_F(CustomPaperDialogs, NamesThatAlreadyDenoteAPaperSizeAreRefused) {
    addForm(L"Custom Paper Size 07", 210000, 297000);
    addForm(L"Custom Paper Size 08", 200000, 300000);
    struct Case {
        std::wstring name;
        bool accepted;
    } const cases[] = {
        {L"a4", false},
        {L"LETTER", false},
        {L"Custom Paper Size 07", true},
        {L"custom paper size 08", false},
        {L"Card", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.name));
        // Empty sizes leave the least size in place, so the name alone decides. Refused names are
        // left with Cancel even if OK were enabled, which keeps the two checks below independent
        // of each other.
        const Result result = enter(c.name, L"", L"", nullptr, false, !c.accepted);
        EXPECT_EQ(result.okEnabled, c.accepted);
        EXPECT_EQ(result.form.name, c.accepted ? c.name : L"");
    }
    // 32 characters typed: the box holds 31.
    const Result result = enter(std::wstring(32, L'n'), L"", L"");
    EXPECT_EQ(result.nameShown.size(), 31u);
    EXPECT_EQ(result.form.name, std::wstring(31, L'n'));
}

TEST_F(CustomPaperDialogs, TheAddButtonFollowsTheLimitAndTheDeleteButtonTheSelection) {
    // The list starts with as many rows as this limit allows, so one deletion is enough to bring
    // the add button back.
    host->getConfig()["orvelle.custompaper.limit"] = "40";
    std::vector<Form> forty;
    // Counting from 10 gives F10 to F49, names of equal length whose text order is also their
    // number order.
    for (int i = 0; i < 40; ++i)
        forty.emplace_back(L"F" + std::to_wstring(10 + i), 100000, 148000);
    SmartPtr<FormsListData> forms = formsOf(forty);
    // Both start as the opposite of what is expected, so a step that never ran shows up as a
    // failure.
    bool addBefore = true, addAfter = false;
    runList(forms,
            {[&](List& dialog) {
                 addBefore = enabledIn(dialog, L"button_add");
                 // Rows count from 0, so this selects the fourth. Delete is clicked in the next
                 // step, when the selection has reached the button.
                 Win::clickListViewRow(windowIn(dialog.gui(), L"CustomPapers"), 3);
             },
             [&](List& dialog) { Win::click(windowIn(dialog.gui(), L"buton_delete")); },
             [&](List& dialog) { addAfter = enabledIn(dialog, L"button_add"); }},
            false);
    EXPECT_FALSE(addBefore);
    EXPECT_TRUE(addAfter);
    EXPECT_EQ(forms->size(), 40u) << "Cancel gave the rows back";

    // No rows: no delete, and nothing asked when it is clicked anyway.
    bool deleteEnabled = true;
    // The handler is called directly because the button is expected to be disabled. Its event
    // carries a null button, so the handler has to manage without one.
    runList(formsOf({}), {[&](List& dialog) {
                deleteEnabled = enabledIn(dialog, L"buton_delete");
                dialog.onDeleteClicked(EventArg<XUL::Button>(SmartPtr<XUL::Button>()));
            }},
            false);
    EXPECT_FALSE(deleteEnabled);
}

TEST_F(CustomPaperDialogs, CancelGivesBackTheRowsAndLeavesThePrinterAlone) {
    addForm(L"Card", 100000, 148000);
    addForm(L"Promo", 120000, 180000);
    // The rows come from the printer's own forms, which lets the test compare list and printer
    // with the same starting state.
    SmartPtr<FormsListData> forms = formsOf(getCustomForms(Printer(L"Office")));
    modelValues()["CusPapSizUnit"] = "MM";
    // Drops the calls recorded while the forms were set up, so that the check for AddFormW below
    // sees only what the dialog did.
    Spooler::clearCalls();
    runList(forms,
            {[&](List& dialog) { Win::clickListViewRow(windowIn(dialog.gui(), L"CustomPapers"), 0); },
             [&](List& dialog) { Win::click(windowIn(dialog.gui(), L"buton_delete")); },
             [&](List& dialog) {
                 // The deletion shows in the shared list at once, before OK or Cancel.
                 EXPECT_EQ(forms->size(), 1u);
                 // Adding a row as well makes Cancel undo both kinds of change: Card must come
                 // back and Flyer must go.
                 forms->appendForm(Form(L"Flyer", 100000, 200000), dialog.gui(), false, true);
             }},
            false);
    // Fatal, because the lines below index the rows.
    ASSERT_EQ(forms->size(), 2u);
    EXPECT_EQ(forms->rows[0].name, L"Card");
    EXPECT_EQ(forms->rows[1].name, L"Promo");
    // The copy that Cancel restores from must not outlive the dialog.
    EXPECT_TRUE(forms->savedRows.empty());
    for (const char* function : {"AddFormW", "SetFormW", "DeleteFormW"})
        EXPECT_TRUE(Spooler::callsOf(function).empty()) << function;
    EXPECT_EQ(printerForms(), (Names{L"Card 100000x148000", L"Promo 120000x180000"}));
}

TEST_F(CustomPaperDialogs, OkChangesThePrintersFormsThePageListsTheDrawersAndTheUnits) {
    // A printer of this machine on a system of version 5.1: the local server's forms.
    QvPlatform::Version::setWindowsVersion(5, 1);
    addForm(L"Promo", 120000, 180000);
    addForm(L"Card", 100000, 148000);
    // Names and units alternate in one multi-string value, so each form's unit is the entry right
    // after its name.
    PrinterRegistry(L"Office", L"CustomPapers")
        .setValue(std::vector<std::wstring>{L"Card", L"inch", L"Promo", L"mm"});
    // SetUp has run the page already. It is run again so that it meets the forms, the units and
    // the system version set since then.
    runOthers();
    modelValues()["CusPapSizUnit"] = "MM";
    modelValues()["ModelSupportCustomDrawers"] = "True";
    // Drawer 2 uses Promo, which the script deletes, while the original size below uses Card,
    // which stays. One run thus covers both the fallback and the renewed choice.
    modelValues()["Drawer2_PaperSize"] = "Custom";
    modelValues()["CustomDrawer2_PaperSize"] = "Promo";
    modelValues()["UpdateAutomatically"] = "False";
    modelValues()["OriginalPaperSize"] = "Custom";
    modelValues()["CustomOriginalPaperSize"] = "Card";
    // Built by the page and not by formsOf(), so each row carries the unit stored for it in the
    // registry.
    SmartPtr<FormsListData> forms = others().buildCustomFormsList(*host);
    Spooler::clearCalls();
    Names shownUnits;
    runList(forms,
            {[&](List& dialog) {
                 // Column 1 holds the size with its unit. It is read before row 0 is deleted,
                 // while both units are still on show.
                 for (const Win::ListViewRow& row :
                      Win::listViewRows(windowIn(dialog.gui(), L"CustomPapers")))
                     shownUnits.push_back(row.texts.at(1));
                 writePicture(windowOf(*SmartPtr<XUL::SubDialog>(dialog.gui()->getRoot())), "list");
                 Win::clickListViewRow(windowIn(dialog.gui(), L"CustomPapers"), 0);
             },
             [&](List& dialog) { Win::click(windowIn(dialog.gui(), L"buton_delete")); },
             [&](List& dialog) {
                 // Banner gets millimetres, the unit in "CusPapSizUnit", as its label and its
                 // registry entry show further down.
                 forms->appendForm(Form(L"Banner", 150000, 400000), dialog.gui(), false, true);
             }},
            true);
    EXPECT_EQ(shownUnits, (Names{L"120.0 x 180.0 mm", L"3.94 x 5.83 inch"})) << "Promo, then Card";
    // Promo is deleted, Card is left as it was and Banner comes last, so this is the printer's
    // order and not the name order of the page lists.
    EXPECT_EQ(printerForms(), (Names{L"Card 100000x148000", L"Banner 150000x400000"}));
    // Fatal, since the next line reads the first call. Exactly one is expected: Card is not added
    // again.
    ASSERT_EQ(Spooler::callsOf("AddFormW").size(), 1u);
    EXPECT_EQ(Spooler::callsOf("AddFormW")[0].printer, L"") << "through the local print server";
    // The pages' custom entries, in name order, each labelled in its row's unit.
    EXPECT_EQ(customEntries(L"OriginalPaperSize"),
              (Names{L"OPS_Banner = Banner (150.0 x 400.0mm)", L"OPS_Card = Card (3.94 x 5.83inch)"}));
    EXPECT_EQ(customEntries(L"PrintPaperSize"),
              (Names{L"PPS_Banner = Banner (150.0 x 400.0mm)", L"PPS_Card = Card (3.94 x 5.83inch)"}));
    SmartPtr<XUL::DefaultListData> original = listOf(L"OriginalPaperSize");
    EXPECT_EQ(original->at(original->selectedIndex()).getId(), L"OPS_Card")
        << "the custom size is chosen again";
    EXPECT_EQ(value("OriginalPaperSize"), "Custom");
    // Promo's drawer falls back; on a network port with automatic updates off its size is empty.
    EXPECT_EQ(value("Drawer2_PaperSize"), "A4");
    EXPECT_EQ(value("CustomDrawer2_PaperSize"), "");
    // The stored pairs follow the new list in name order. Promo's unit has gone with its name, so
    // the alternation of name and unit holds.
    EXPECT_EQ(PrinterRegistry(L"Office", L"CustomPapers").getMultiStringValue(L"CustomPapers"),
              (Names{L"Banner", L"mm", L"Card", L"inch"}));
    // Rebuilding the pages' lists must not leave the host in its loading state.
    EXPECT_FALSE(host->isLoadingSettings());
}

TEST_F(CustomPaperDialogs, ANewSizeComesFromTheEntryDialogAndANameListedAlreadyIsAskedAbout) {
    modelValues()["CusPapSizUnit"] = "MM";
    SmartPtr<FormsListData> forms = formsOf({Form(L"Card", 100000, 148000)});
    // Filled by the step after each click on add and used by the steps that follow; the second
    // entry replaces the first.
    SmartPtr<XUL::GUI> entry;
    int overwriteQuestions = 0;
    // runList() answers only the delete question. This test needs the overwrite question and steps
    // inside the nested entry dialog, so it installs its own user.
    SmartPtr<List> dialog(new List(*host, others().gui, forms));
    std::vector<Step> steps = {
        [&](const Win::LoopTurn&) { Win::click(windowIn(dialog->gui(), L"button_add")); },
        [&](const Win::LoopTurn&) {
            // Looked up one turn after the click, when the entry dialog has been opened over the
            // list.
            entry = dialog->gui()->findSubDialog(kEntry);
            typeInto(windowIn(entry, L"name"), L"Promo");
        },
        [&](const Win::LoopTurn&) { typeInto(windowIn(entry, L"width"), L"120"); },
        [&](const Win::LoopTurn&) { typeInto(windowIn(entry, L"height"), L"180"); },
        [&](const Win::LoopTurn&) {
            writePicture(windowOf(*SmartPtr<XUL::SubDialog>(entry->getRoot())), "entry");
            pressIn(entry, true);
        },
        [&](const Win::LoopTurn&) { Win::click(windowIn(dialog->gui(), L"button_add")); },
        [&](const Win::LoopTurn&) {
            entry = dialog->gui()->findSubDialog(kEntry);
            // Differs from the listed "Card" only in case and must still count as the same name.
            typeInto(windowIn(entry, L"name"), L"card");
        },
        [&](const Win::LoopTurn&) {
            // The entry accepts the name because it compares with the paper sizes of the pages.
            // The clash is found by the list, after the entry has been confirmed.
            EXPECT_TRUE(okEnabledIn(entry)) << "the list's own forms are no paper sizes of the pages";
            pressIn(entry, true);
        },
    };
    size_t next = 0;
    Win::installScriptedUser([&](const Win::LoopTurn& turn) {
        // The question is searched for over the list's GUI and not the entry's, because the list
        // is what asks it.
        if (SmartPtr<XUL::GUI> question =
                shownMessage(dialog->gui(), L"chrome://base/content/dlg_overwrite.xul", turn)) {
            ++overwriteQuestions;
            pressIn(question, true);
            return;
        }
        if (next < steps.size())
            steps[next++](turn);
        else
            pressIn(dialog->gui(), false);
    });
    dialog->show();
    Win::installScriptedUser({});
    // One question for two additions: "Promo" is new and asks nothing, "card" asks once.
    EXPECT_EQ(overwriteQuestions, 1);
}

} // namespace
