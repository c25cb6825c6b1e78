// The modal sub-dialog base on the Win32 peers under a scripted user: a part's answers to the
// shared dialog's buttons, the cancel-pressed flag, enabling a part's widgets at every depth, the
// owner of the dialog window, the model reads and writes, and a document that lacks the dialog.
#include "tests/fixture/SubDialogFixture.h"

#include "commonleftbox/DlgPrivatePrint.h"
#include "core/Exception.h"
#include "properties/SettingText.h"
#include "core/File.h"
#include "services/Archive.h"
#include "testing/ZipBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

// The same word is the host part of the chrome addresses used below; the resolver finds the test
// documents only while the two agree.
const wchar_t* const kTestPackage = L"subdialogtest";
const wchar_t* const kDialog = L"dlg_parts";

// A dialog with a part "part_a" whose widgets sit one and two levels deep, and a document whose
// dialog carries another id.
const char* const kPartsDocument =
    "<subdialog id=\"dlg_parts\" title=\"Parts\" buttons=\"accept,cancel,help\" buttonlabelaccept=\"OK\"\n"
    "           buttonlabelcancel=\"Cancel\" buttonlabelhelp=\"Help\" orient=\"vertical\">\n"
    "  <vbox id=\"part_a\" gap=\"4\">\n"
    "    <checkbox id=\"a_check\" label=\"A\"/>\n"
    "    <hbox gap=\"4\">\n"
    "      <label id=\"a_label\" value=\"Name\"/>\n"
    "      <textbox id=\"a_text\" value=\"\" width=\"80\"/>\n"
    "    </hbox>\n"
    "  </vbox>\n"
    "</subdialog>\n";
const char* const kOtherIdDocument =
    "<subdialog id=\"dlg_other\" title=\"Other\" buttons=\"accept\" buttonlabelaccept=\"OK\"/>\n";

// A dialog or part that records its handlers, answers as told and on OK stores `value`.
class Probe : public SubDialogHelper {
public:
    using SubDialogHelper::SubDialogHelper;

    // The value is stored before the answer is given, so a probe told to refuse still leaves its
    // value in the model. An empty value stores nothing, which keeps probes used for other checks
    // from touching the setting.
    bool onClickOk() override {
        calls.push_back("ok");
        if (!value.empty())
            setModelValue("OverlayImageName", value);
        return okAnswer;
    }
    bool onClickCancel() override {
        calls.push_back("cancel");
        return cancelAnswer;
    }
    bool onClickHelp() override {
        calls.push_back("help");
        return true;
    }

    // The record stays readable after the dialog has closed, since the tests hold the probe
    // themselves. Handlers append to it, so it also shows their order.
    std::vector<std::string> calls;
    std::string value;
    bool okAnswer = true;
    bool cancelAnswer = true;
};

class SubDialogHelperTest : public QvTesting::SubDialogFixture {
protected:
    // The archive is written to the test's file system, loaded and then registered. After that the
    // dialogs find their documents through the ordinary chrome addresses.
    void SetUp() override {
        SubDialogFixture::SetUp();
        const std::wstring path = L"C:\\drivers\\subdialogtest.zip";
        QvTesting::writeHostFile(path, QvTesting::ZipBuilder()
                                           .add("dlg_parts.xul", kPartsDocument)
                                           .add("dlg_missing.xul", kOtherIdDocument)
                                           .build());
        SmartPtr<Services::Archive> archive(new Services::Archive(File(path)));
        archive->load();
        host->getToolkit()->getURLResolver().registerChromeLibrary(kTestPackage, archive);
    }

    // Without an argument the lookup starts from the fixture's owner; the sheet test passes the
    // host's GUI instead, since its dialog belongs to that one.
    SmartPtr<XUL::GUI> partsGUI(SmartPtr<XUL::GUI> over = nullptr) {
        return (over ? over : owner)->findSubDialog(L"chrome://subdialogtest/content/dlg_parts.xul");
    }
    HWND partsWindow(const wchar_t* id) { return windowOf(*partsGUI()->findComponent(id)); }
    // Takes the getter and not the button. The button's window is looked up when the step runs,
    // because the list of steps is built before the dialog is shown.
    Step pressPartsButton(SmartPtr<XUL::Button> (XUL::SubDialog::*button)() const) {
        return [this, button](const Win::LoopTurn&) {
            SmartPtr<XUL::SubDialog> root = partsGUI()->getRoot();
            Win::click(windowOf(*((*root).*button)()));
        };
    }
};

TEST_F(SubDialogHelperTest, AHiddenOrDisabledPartNeitherStoresNorKeepsTheDialogOpen) {
    const struct {
        const char* name;
        bool visible, enabled;
        bool stored, keptOpen;
    } cases[] = {
        {"visible and enabled", true, true, true, true},
        {"hidden", false, true, false, false},
        {"disabled", true, false, false, false},
        {"hidden and disabled", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        modelValues()["OverlayImageName"] = "";
        SmartPtr<Probe> dialog(new Probe(kDialog, *host, owner, kTestPackage));
        // Built on the dialog and not on the host, the part is asked when the shared buttons are
        // pressed.
        SmartPtr<Probe> part(new Probe(L"part_a", *dialog));
        part->value = "from the part";
        // The dialog itself would accept, so a single refusing part is enough to keep it open.
        part->okAnswer = false;
        part->setVisible(c.visible);
        part->setEnabled(c.enabled);
        bool open = false;
        // When the part is left out, OK closes the dialog and the other two steps are not reached.
        // Otherwise the second step notes that it is still open and Cancel closes it.
        run(*dialog, {pressPartsButton(&XUL::SubDialog::getOKButton), check([&] { open = true; }),
                      pressPartsButton(&XUL::SubDialog::getCancelButton)});
        EXPECT_EQ(open, c.keptOpen);
        EXPECT_EQ(modelValue("OverlayImageName"), c.stored ? "from the part" : "");
        const std::vector<std::string> answered = {"ok", "cancel"};
        EXPECT_EQ(part->calls, c.stored ? answered : std::vector<std::string>());
        // The flag follows the last button whether or not the part answered it.
        EXPECT_EQ(part->isCancelPressed(), c.keptOpen);
        EXPECT_EQ(dialog->calls.front(), "ok") << "the dialog's own handler runs first";
    }
}

TEST_F(SubDialogHelperTest, CancelSetsTheFlagEvenWhenRefusedOKClearsItAndHelpLeavesIt) {
    SmartPtr<Probe> dialog(new Probe(kDialog, *host, owner, kTestPackage));
    dialog->cancelAnswer = false;
    std::vector<bool> flags;
    const auto note = [&] { flags.push_back(dialog->isCancelPressed()); };
    // The first note comes before any button, the second after the refused Cancel, the third after
    // Help. OK closes the dialog, so its effect on the flag is read after the run.
    run(*dialog, {check(note), pressPartsButton(&XUL::SubDialog::getCancelButton), check(note),
                  pressPartsButton(&XUL::SubDialog::getHelpButton), check(note),
                  pressPartsButton(&XUL::SubDialog::getOKButton)});
    EXPECT_EQ(flags, (std::vector<bool>{false, true, true}));
    EXPECT_FALSE(dialog->isCancelPressed());
    EXPECT_EQ(dialog->calls, (std::vector<std::string>{"cancel", "help", "ok"}));

    // Help after a Cancel that closed nothing, then Cancel allowed: the flag stays set.
    SmartPtr<Probe> again(new Probe(kDialog, *host, owner, kTestPackage));
    // Help answers true and still leaves the dialog open, otherwise the Cancel after it would find
    // no button to press.
    run(*again, {pressPartsButton(&XUL::SubDialog::getHelpButton),
                 pressPartsButton(&XUL::SubDialog::getCancelButton)});
    EXPECT_TRUE(again->isCancelPressed());
}

TEST_F(SubDialogHelperTest, ADisabledPartsWidgetsAreDisabledWindowsAtEveryDepth) {
    SmartPtr<Probe> dialog(new Probe(kDialog, *host, owner, kTestPackage));
    SmartPtr<Probe> part(new Probe(L"part_a", *dialog));
    // Gives one digit per widget, in the order check box, label, text box. The first sits directly
    // in the part, the other two inside a nested box, so "100" would mean that the deeper level
    // was missed.
    const auto enabledWindows = [&] {
        std::string out;
        for (const wchar_t* id : {L"a_check", L"a_label", L"a_text"})
            out += IsWindowEnabled(partsWindow(id)) ? "1" : "0";
        return out;
    };
    std::vector<std::string> states;
    run(*dialog, {check([&] {
                      // The three readings share one step, so the windows must change within
                      // setEnabled itself and not on a later turn of the message loop.
                      states.push_back(enabledWindows());
                      part->setEnabled(false);
                      states.push_back(enabledWindows());
                      part->setEnabled(true);
                      states.push_back(enabledWindows());
                  }),
                  pressPartsButton(&XUL::SubDialog::getCancelButton)});
    EXPECT_EQ(states, (std::vector<std::string>{"111", "000", "111"}));
}

TEST_F(SubDialogHelperTest, WithoutAPageTheOwnerIsTheHandedInWindowOrElseNoneAndTopmost) {
    HWND plain = CreateWindowExW(0, L"STATIC", L"caller", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                 nullptr, nullptr, nullptr);
    // The null is written as HWND(nullptr) because the list needs one element type; a bare nullptr
    // beside a HWND would not compile.
    for (HWND handed : {HWND(nullptr), plain}) {
        SCOPED_TRACE(handed ? "handed in" : "none");
        SmartPtr<Probe> dialog(new Probe(kDialog, *host, owner, kTestPackage));
        // The handle is set before the run, since the dialog window gets its owner when it is
        // created.
        dialog->setParentHandle(handed);
        HWND ownerWindow = nullptr;
        LONG_PTR exStyle = 0;
        // Owner and style are read while the dialog is up, because its window is gone once the run
        // ends.
        run(*dialog, {[&](const Win::LoopTurn& turn) {
                          ownerWindow = GetWindow(turn.window, GW_OWNER);
                          exStyle = GetWindowLongPtrW(turn.window, GWL_EXSTYLE);
                      },
                      pressPartsButton(&XUL::SubDialog::getOKButton)});
        EXPECT_EQ(ownerWindow, handed);
        // An owned window stays above its owner by itself. With none handed in nothing holds the
        // dialog in front, and the topmost style does that instead.
        EXPECT_EQ((exStyle & WS_EX_TOPMOST) != 0, handed == nullptr);
        EXPECT_EQ(dialog->getParentHandle(), handed);
    }
    DestroyWindow(plain);
}

// Over a page of the running sheet: the page's window is the dialog's parent, which makes the
// sheet (the page's top-level window, as Windows does for an owner) own the dialog; a write
// through the dialog tells the sheet only when it changes the value.
TEST_F(SubDialogHelperTest, OverTheSheetThePageOwnsTheDialogAndOnlyRealChangesMarkTheSheet) {
    runHost("DocProp");
    modelValues()["OverlayImageName"] = "kept";
    Win::Spy spy;
    spy.watchAll();
    // Declared outside the script because two steps share it: the first is still inside the modal
    // show() when the second runs in the dialog's own message loop.
    SmartPtr<Probe> dialog;
    HWND page = nullptr;
    HWND sheetWindow = nullptr;
    HWND ownerWindow = nullptr;
    std::vector<size_t> changes;
    Win::Script script;
    script
        .then([&](const Win::LoopTurn& turn) {
            sheetWindow = turn.window;
            SmartPtr<XUL::Visible> root = host->getGUI()->getRoot();
            page = windowOf(*root);
            EXPECT_EQ(GetParent(page), sheetWindow);
            dialog = new Probe(kDialog, *host, host->getGUI(), kTestPackage);
            dialog->show();
        })
        .then([&](const Win::LoopTurn& turn) {
            ownerWindow = GetWindow(turn.window, GW_OWNER);
            // Records from opening the dialog are dropped here, so the counts below come from the
            // two writes.
            spy.clear();
            dialog->setModelValue("OverlayImageName", "kept");
            changes.push_back(spy.records({PSM_CHANGED}).size());
            dialog->setModelValue("OverlayImageName", "new");
            // The spy is not cleared between the writes, so the counts add up: 0 after writing
            // "kept" over "kept", then 1 after "new".
            changes.push_back(spy.records({PSM_CHANGED}).size());
            Win::click(
                windowOf(*SmartPtr<XUL::SubDialog>(partsGUI(host->getGUI())->getRoot())->getOKButton()));
        })
        .then([](const Win::LoopTurn& turn) { Win::pressSheetButton(turn.window, IDCANCEL); });
    Win::installScriptedUser(script);
    sheet.run();
    // The steps refer to local variables of this test, so the script is taken out before they go.
    Win::installScriptedUser({});
    // If the first step never ran, the comparisons below would match null with null, so the test
    // stops here.
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ownerWindow, sheetWindow);
    EXPECT_EQ(changes, (std::vector<size_t>{0, 1}));
    dialog = nullptr;
}

TEST_F(SubDialogHelperTest, ModelReadsGiveTheEmptyTextForAnUnknownFeatureNotTheDefault) {
    SmartPtr<Probe> dialog(new Probe(kDialog, *host, owner, kTestPackage));
    // The fallback is passed in but does not come back. A caller that needs a default for an
    // unknown feature has to test for the empty text itself.
    const PropertyValue unknown = dialog->getModelValue("NoSuchFeature", PropertyValue("fallback"));
    EXPECT_EQ(unknown.propertyType(), PropertyValue::String);
    EXPECT_EQ(settingText(unknown), "");
    modelValues()["OverlayImageName"] = "stored";
    EXPECT_EQ(settingText(dialog->getModelValue("OverlayImageName", PropertyValue("fallback"))), "stored");
    dialog->setModelValue("OverlayImageName", "written");
    EXPECT_EQ(modelValue("OverlayImageName"), "written");
}

TEST_F(SubDialogHelperTest, ADocumentWithoutTheDialogIsRefusedNamingDocumentAndId) {
    // The document's dialog carries another id than the dialog's name.
    try {
        // The document is there and its address resolves, but its dialog has the id dlg_other, so
        // the constructor throws before any window exists.
        SmartPtr<Probe> dialog(new Probe(L"dlg_missing", *host, owner, kTestPackage));
        FAIL() << "constructed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.name(), "SubDialogNotFound");
        EXPECT_NE(e.msg().find("chrome://subdialogtest/content/dlg_missing.xul"), std::string::npos)
            << e.msg();
        // The quotes matter: the address checked above already contains dlg_missing, so the bare
        // word would be found even if the message left out the id.
        EXPECT_NE(e.msg().find("\"dlg_missing\""), std::string::npos) << e.msg();
    }
}

} // namespace
