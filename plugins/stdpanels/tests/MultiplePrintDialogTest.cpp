// The multiple print dialog under a scripted user on the Win32 peers, opened over an owner page
// with the common left box's "PrintJob" combo and a "CopyHandling" list: the parts each job type
// shows, the restrictions, the filing part switched by its check box and by what the job allows
// at print time, the copy handling after OK, Cancel, Help, and a refused OK that writes nothing.
#include "tests/fixture/SubDialogFixture.h"

#include "commonleftbox/DlgMultiplePrint.h"
#include "core/File.h"
#include "core/Scramble.h"
#include "kvtc/snmp/DevicePorts.h"
#include "model/Model.h"
#include "model/ModelSelectionChange.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "qvplatform/Controls.h"
#include "htmlhelp.h"
#include "qvplatform/HtmlHelp.h"
#include "services/Archive.h"
#include "testing/FakeDevicePorts.h"
#include "testing/ZipBuilder.h"
#include "ui/components/dialogs/DocumentRef.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/lists/ListBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

// The script steps and the window helpers below pass this id to say which dialog they mean, so it
// has to match the id the dialog is opened under.
const wchar_t* const kDialog = L"dlg_multijobtype";
// The restriction test passes the whole list to setJobTypesEnabled to undo what an earlier case
// disabled, so a type missing here would stay disabled from one case to the next.
const char* const kJobTypes[] = {"SchedulePrint", "PrivatePrint",      "HoldPrint",
                                 "ProofPrint",    "ProofPrivatePrint", "ProofHoldPrint"};

// The left box is pulled in by reference, as a document of its own, so its combo is looked up
// through the reference and not straight from the page. "Group" is the second CopyHandling entry,
// index 1, and that index is the one copyHandlingState reads and the OK test presets; another
// entry put before it would shift both.
const char* const kPage =
    "<vbox id=\"page\">\n"
    "  <documentref id=\"basic_common_leftbox\" href=\"chrome://multitest/content/leftbox.xul\"/>\n"
    "  <listbox id=\"CopyHandling\">\n"
    "    <listitem id=\"Sort\" label=\"Sort\"/>\n"
    "    <listitem id=\"Group\" label=\"Group\"/>\n"
    "    <listitem id=\"Rotate\" label=\"Rotate\"/>\n"
    "  </listbox>\n"
    "</vbox>\n";
// "Stowage" is the entry that the filing test hides to see the dialog's filing check box go
// disabled on a page.
const char* const kLeftBox = "<vbox id=\"leftbox\">\n"
                             "  <menulist id=\"PrintJob\">\n"
                             "    <menuitem value=\"Normal\" label=\"Normal\"/>\n"
                             "    <menuitem value=\"Multiple\" label=\"Multiple\"/>\n"
                             "    <menuitem value=\"Stowage\" label=\"Stowage\"/>\n"
                             "  </menulist>\n"
                             "</vbox>\n";

// Builds the owner page and a baseline of settings once per test. A test then changes the settings
// it cares about, creates the dialog and hands run() a list of steps that are played while the
// dialog is up. Window states can be read only inside those steps, so the tests copy them into
// locals there and compare the locals after run() has returned.
class MultiplePrintDialog : public QvTesting::SubDialogFixture {
protected:
    void SetUp() override {
        SubDialogFixture::SetUp();
        const std::wstring path = L"C:\\drivers\\multitest.zip";
        QvTesting::writeHostFile(
            path, QvTesting::ZipBuilder().add("page.xul", kPage).add("leftbox.xul", kLeftBox).build());
        SmartPtr<Services::Archive> archive(new Services::Archive(File(path)));
        archive->load();
        host->getToolkit()->getURLResolver().registerChromeLibrary(L"multitest", archive);
        owner = new XUL::GUI(host->getToolkit(), L"page", nullptr);
        owner->addDocumentPart(L"chrome://multitest/content/page.xul");
        owner->build();
        // The test keeps its own pointer to the fake, whose boxes are filled in before it is
        // installed, so a dialog created later finds them there.
        ports = std::make_shared<QvTesting::FakeDevicePorts>();
        ports->boxes = QvTesting::publicAndLegalBoxes();
        setDevicePorts(ports);
        host->getConfig()["UIMode"] = "PDC"; // no device check of box passwords
        host->setMFPStatus(SmartPtr<MFPStatus>(new MFPStatus("127.0.0.1", "", host->getConfig(), nullptr)));
        // The baseline is a scheduled job with filing off, two copies and A4. Tests that need
        // another job type, filing or copy count overwrite these values before they create the
        // dialog.
        modelValues()["PrintJob"] = "Multiple";
        modelValues()["MultiPrintJobType"] = "SchedulePrint";
        modelValues()["MultiPrintJobStowage"] = "False";
        modelValues()["PrivatePrintPassword"] = "";
        modelValues()["stowageBoxNumber"] = 9;
        modelValues()["stowageBoxFolder"] = "";
        modelValues()["stowageBoxPassword"] = "";
        modelValues()["NumberOfCopies"] = "2";
        modelValues()["PaperSize"] = "A4";
    }
    void TearDown() override {
        // Takes away the fake installed by SetUp before the base fixture goes down, so that the
        // next test does not start with this one's ports.
        setDevicePorts(nullptr);
        SubDialogFixture::TearDown();
    }
    // Each call makes a new dialog on the same host and owner page. In run(*dialog(), ...) the
    // temporary pointer lives until the end of the full expression, so the dialog outlasts the
    // whole script; a test that asks the dialog something afterwards has to keep the pointer in a
    // variable.
    SmartPtr<DlgMultiplePrint> dialog() {
        return SmartPtr<DlgMultiplePrint>(new DlgMultiplePrint(*host, owner));
    }
    // The handle is looked up afresh on each call and not kept, because every run has its own
    // dialog window. Call it from a step, while the dialog is open.
    HWND widget(const wchar_t* id) { return window(kDialog, id); }
    // In Win32 a window counts as visible only when its parents are visible too, so this also
    // turns false when the part around the widget is hidden.
    bool shown(const wchar_t* id) { return IsWindowVisible(widget(id)) != FALSE; }
    bool enabled(const wchar_t* id) { return IsWindowEnabled(widget(id)) != FALSE; }
    // Compares with BST_CHECKED instead of testing for non-zero, so an indeterminate box would not
    // pass as ticked.
    bool checked(const wchar_t* id) { return SendMessageW(widget(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // Goes through the dialog's component tree and not the combo's window, because the hidden
    // state and the ids belong to the list entries.
    SmartPtr<XUL::DefaultListData> jobTypeList() {
        SmartPtr<XUL::ComboBox> combo = dialogGUI(kDialog)->findComponent(L"combo_multiprintjob");
        return combo->getData();
    }
    // The job types whose entries are hidden, and the selected one.
    std::string hiddenJobTypes() {
        // Each hidden id is followed by a blank, then come a bar and the selected id. With
        // SchedulePrint and ProofPrint hidden and PrivatePrint selected the result is
        // "SchedulePrint ProofPrint | PrivatePrint"; with nothing hidden it is "| SchedulePrint".
        // The list must have a selected entry, since its index is used without a check.
        SmartPtr<XUL::DefaultListData> list = jobTypeList();
        std::string out;
        for (uint64_t i = 0; i < list->size(); ++i) {
            XUL::ListItemState state = XUL::StateNormal;
            list->getState(i, state);
            // Tested as a bit, so an entry that is hidden and also carries another state is still
            // listed.
            if (state & XUL::StateHidden)
                out += narrow(list->at(i).getId()) + " ";
        }
        return out + "| " + narrow(list->at(list->selectedIndex()).getId());
    }
    XUL::ListItemState copyHandlingState() {
        SmartPtr<XUL::ListBox> box = owner->findComponent(L"CopyHandling");
        SmartPtr<XUL::DefaultListData> list = box->getData();
        XUL::ListItemState state = XUL::StateNormal;
        // Index 1 is "Group" on the page above.
        list->getState(1, state);
        return state;
    }
    // Every setting of the model as text.
    std::map<std::string, std::string> snapshot() {
        // Comparing two of these maps finds changed values and also settings that were added or
        // removed in between, since the names are compared as well.
        std::map<std::string, std::string> values;
        for (const auto& [name, value] : modelValues())
            values[name] = settingText(value);
        return values;
    }
    // The job-type options as the model's rules enable or disable them.
    void setJobTypesEnabled(const std::vector<std::string>& types, bool enabled) {
        // All the options travel in one transition and are applied together, so the model does not
        // pass through states in which only some of the types have changed.
        SmartPtr<State::Transition> t(new State::Transition());
        for (const std::string& type : types)
            t->addEnabledTransition("MultiPrintJobType", type, enabled);
        host->model()->apply(t);
    }

    std::shared_ptr<QvTesting::FakeDevicePorts> ports;
};

TEST_F(MultiplePrintDialog, EachJobTypeShowsItsPartsAndOKNeedsAPasswordOnlyForPrivateTypes) {
    // The last column is the state of OK while the password field is still empty: false for
    // PrivatePrint and ProofPrivatePrint, true for the other four.
    const struct {
        const char* jobType;
        bool privateShown, scheduleShown, okWithoutPassword;
    } cases[] = {
        {"SchedulePrint", false, true, true},      {"PrivatePrint", true, false, false},
        {"HoldPrint", false, false, true},         {"ProofPrint", false, false, true},
        {"ProofPrivatePrint", true, false, false}, {"ProofHoldPrint", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jobType);
        // Set before the dialog is created, so the dialog starts with this type and no choice in
        // the combo is needed.
        modelValues()["MultiPrintJobType"] = c.jobType;
        SmartPtr<DlgMultiplePrint> multiple = dialog();
        bool privateShown = false, scheduleShown = false, ok = false, okTyped = false;
        // The text is typed in every case, also where the password field is hidden. For the
        // private types it must turn OK from disabled to enabled; for the others OK was enabled
        // before and must stay so.
        run(*multiple, {check([&] {
                            privateShown = shown(L"text_password");
                            scheduleShown = shown(L"datetime_date");
                            ok = okEnabled(kDialog);
                        }),
                        type(kDialog, L"text_password", L"p w"), check([&] { okTyped = okEnabled(kDialog); }),
                        pressCancel(kDialog)});
        EXPECT_EQ(privateShown, c.privateShown);
        // The part's own idea of its visibility has to agree with what the window showed. It is
        // asked after the dialog has closed, which is why the pointer is held in a variable.
        EXPECT_EQ(multiple->privatePart()->isVisible(), c.privateShown);
        EXPECT_EQ(scheduleShown, c.scheduleShown);
        EXPECT_EQ(multiple->schedulePart()->isVisible(), c.scheduleShown);
        EXPECT_EQ(ok, c.okWithoutPassword);
        EXPECT_TRUE(okTyped);
    }
}

TEST_F(MultiplePrintDialog, ChoosingAJobTypeWritesItAndShowsItsParts) {
    SmartPtr<DlgMultiplePrint> multiple = dialog();
    std::vector<std::string> seen;
    // Puts the model's job type and the visible parts into one string, so a type that was written
    // without its parts being switched, or the reverse, shows up as a mismatch. PrivatePrint with
    // its password field showing gives "PrivatePrint private".
    const auto note = [&] {
        seen.push_back(modelValue("MultiPrintJobType") + (shown(L"text_password") ? " private" : "") +
                       (shown(L"datetime_date") ? " schedule" : ""));
    };
    // Rows 2, 1 and 0 are HoldPrint, PrivatePrint and SchedulePrint. HoldPrint has neither part,
    // so the first choice checks that the schedule goes away, the second that the password
    // appears, and the last that the two swap back.
    run(*multiple,
        {check(note), [&](const Win::LoopTurn&) { Win::chooseComboRow(widget(L"combo_multiprintjob"), 2); },
         check(note), [&](const Win::LoopTurn&) { Win::chooseComboRow(widget(L"combo_multiprintjob"), 1); },
         check(note), [&](const Win::LoopTurn&) { Win::chooseComboRow(widget(L"combo_multiprintjob"), 0); },
         check(note), pressCancel(kDialog)});
    EXPECT_EQ(seen, (std::vector<std::string>{"SchedulePrint schedule", "HoldPrint", "PrivatePrint private",
                                              "SchedulePrint schedule"}));
}

TEST_F(MultiplePrintDialog, RestrictionsHideTheirJobTypesAndMoveTheSelection) {
    struct Case {
        const char* name;
        bool privateRestricted, holdRestricted;
        const char* jobType;
        std::vector<std::string> disabledBefore; // options the rules disable once the dialog exists
        std::string hidden; // hidden entries | the selected one (the first when all are hidden)
        const char* modelJobType;
        bool scheduleShown;
    };
    // With both restrictions the private and the hold types remain, and the selection moves from
    // the hidden SchedulePrint to PrivatePrint, the first entry left. With one restriction only
    // its own two types remain. In the last case those two are disabled as well: all six entries
    // are hidden, the list reports its first entry, SchedulePrint, as selected, and the model
    // holds HoldPrint.
    const std::vector<Case> cases = {
        {"neither", false, false, "SchedulePrint", {}, "| SchedulePrint", "SchedulePrint", true},
        {"both",
         true,
         true,
         "SchedulePrint",
         {},
         "SchedulePrint ProofPrint | PrivatePrint",
         "PrivatePrint",
         false},
        {"private only",
         true,
         false,
         "HoldPrint",
         {},
         "SchedulePrint HoldPrint ProofPrint ProofHoldPrint | PrivatePrint",
         "PrivatePrint",
         false},
        {"hold only",
         false,
         true,
         "PrivatePrint",
         {},
         "SchedulePrint PrivatePrint ProofPrint ProofPrivatePrint | HoldPrint",
         "HoldPrint",
         false},
        {"hold only, none left: the fallback entry",
         false,
         true,
         "PrivatePrint",
         {"HoldPrint", "ProofHoldPrint"},
         "SchedulePrint PrivatePrint HoldPrint ProofPrint ProofPrivatePrint ProofHoldPrint | SchedulePrint",
         "HoldPrint",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one model, so the options disabled by the previous case are first
        // enabled again; without this the hidden entries would pile up from case to case.
        setJobTypesEnabled({std::begin(kJobTypes), std::end(kJobTypes)}, true);
        modelValues()["PrivatePrintRestriction"] = c.privateRestricted ? "True" : "False";
        modelValues()["HoldPrintRestriction"] = c.holdRestricted ? "True" : "False";
        modelValues()["MultiPrintJobType"] = c.jobType;
        // The rules disable the job types a restriction forbids.
        std::vector<std::string> forbidden;
        // Either restriction rules out the two types that are neither private nor hold. The two
        // conditions below add the opposite pair only when a single restriction is on: with
        // "private only" the list grows to SchedulePrint, ProofPrint, HoldPrint and
        // ProofHoldPrint, while with both on it stays at two.
        if (c.privateRestricted || c.holdRestricted)
            forbidden = {"SchedulePrint", "ProofPrint"};
        if (c.privateRestricted && !c.holdRestricted)
            forbidden.insert(forbidden.end(), {"HoldPrint", "ProofHoldPrint"});
        if (c.holdRestricted && !c.privateRestricted)
            forbidden.insert(forbidden.end(), {"PrivatePrint", "ProofPrivatePrint"});
        setJobTypesEnabled(forbidden, false);
        SmartPtr<DlgMultiplePrint> multiple = dialog();
        // Applied between creating the dialog and running it, so the last case changes the options
        // under a dialog that already exists. For the other cases the list is empty.
        setJobTypesEnabled(c.disabledBefore, false);
        std::string hidden, modelJobType;
        // Starts as true so that, in the cases expecting false, the value has to come from the
        // step.
        bool scheduleShown = true;
        run(*multiple, {check([&] {
                            hidden = hiddenJobTypes();
                            modelJobType = modelValue("MultiPrintJobType");
                            scheduleShown = shown(L"str_MultiDate") && shown(L"datetime_time");
                        }),
                        pressCancel(kDialog)});
        EXPECT_EQ(hidden, c.hidden);
        EXPECT_EQ(modelJobType, c.modelJobType);
        EXPECT_EQ(scheduleShown, c.scheduleShown);
    }
}

TEST_F(MultiplePrintDialog, UntickingFilingDisablesItsPartAndItsOKDoesNotRun) {
    modelValues()["MultiPrintJobStowage"] = "True";
    modelValues()["MultiPrintJobType"] = "HoldPrint";
    modelValues()["stowageBoxFolder"] = "a#b"; // would be refused if the part answered
    SmartPtr<DlgMultiplePrint> multiple = dialog();
    std::vector<bool> before, after;
    // The label of the password field is in the list too, because it has to go grey together with
    // its field.
    const wchar_t* const filing[] = {L"combo_boxname", L"text_boxpassword", L"label_boxpassword",
                                     L"text_boxfolder"};
    const auto note = [&](std::vector<bool>& states) {
        for (const wchar_t* id : filing)
            states.push_back(enabled(id));
    };
    // The first snapshot shows that the part really was enabled by the True in the model, so the
    // disabled states in the second one come from the click.
    run(*multiple,
        {check([&] { note(before); }), [&](const Win::LoopTurn&) { Win::click(widget(L"check_stowage")); },
         check([&] { note(after); }), pressOK(kDialog)});
    EXPECT_EQ(before, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(after, (std::vector<bool>{false, false, false, false}));
    // The folder "a#b" brings up dlg_stowageerrorchar when the filing part is on, as the last test
    // shows. No message here means that the part's own OK was passed over, while the unticked box
    // itself was still written as False.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(modelValue("MultiPrintJobStowage"), "False");
    EXPECT_EQ(modelValue("stowageBoxFolder"), "a#b") << "the part wrote nothing";
    EXPECT_FALSE(multiple->isCancelPressed());
}

TEST_F(MultiplePrintDialog, AtPrintTimeFilingIsOfferedOnlyWhenTheJobAllowsIt) {
    // Each row names only what differs from the plain job set up in the loop. The two TwinColor
    // rows differ in the model number alone: 7000 from the baseline refuses filing and 5540C
    // offers it.
    const struct {
        const char* name;
        std::map<std::string, std::string> settings;
        bool offered;
    } cases[] = {
        {"plain paper", {}, true},
        {"tab paper", {{"PaperType", "Tab"}}, false},
        {"envelope size", {{"PrintPaperSize", "EnvelopeDL"}}, false},
        {"A4 tab size", {{"PrintPaperSize", "A4Tab"}}, false},
        {"twin colour", {{"Color", "TwinColor"}}, false},
        {"twin colour on a model that files it", {{"Color", "TwinColor"}, {"ModelNumber", "5540C"}}, true},
        {"1200 dpi", {{"Resolution", "_1200dpi"}}, false},
        {"filing not supported", {{"StowageSupported", "False"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->getConfig()["UIMode"] = "PrePrint";
        // The full baseline is written again for each case before the case's own values, so
        // nothing is carried over: the "Tab" of the second row is back to "Plain" in the third. A
        // setting used in the table therefore needs an entry here as well.
        for (const auto& [name, value] : std::map<std::string, std::string>{{"MultiPrintJobStowage", "True"},
                                                                            {"StowageSupported", "True"},
                                                                            {"PaperType", "Plain"},
                                                                            {"PrintPaperSize", "A4"},
                                                                            {"Color", "Color"},
                                                                            {"ModelNumber", "7000"},
                                                                            {"Resolution", "_600dpi"}})
            modelValues()[name] = value;
        for (const auto& [name, value] : c.settings)
            modelValues()[name] = value;
        // The model asks for filing in every case, so an unticked box shows that the dialog
        // overrides that wish when the job does not allow filing.
        bool ticked = false, offered = false;
        run(*dialog(), {check([&] {
                            ticked = checked(L"check_stowage");
                            offered = enabled(L"check_stowage");
                        }),
                        pressCancel(kDialog)});
        EXPECT_EQ(ticked, c.offered);
        EXPECT_EQ(offered, c.offered);
    }
    // On a page: filing is offered unless the left box hides its job type.
    host->getConfig()["UIMode"] = "DocProp";
    // The combo is found in two steps, first the reference on the owner page and then PrintJob
    // inside the document it refers to.
    SmartPtr<XUL::DocumentRef> leftBox = owner->findComponent(L"basic_common_leftbox");
    SmartPtr<XUL::ComboBox> printJob = leftBox->findComponent(L"PrintJob");
    SmartPtr<XUL::DefaultListData>(printJob->getData())->setHidden(std::wstring(L"Stowage"), true);
    // Starts as true, so the expected false has to come from the check step.
    bool offered = true;
    run(*dialog(), {check([&] { offered = enabled(L"check_stowage"); }), pressCancel(kDialog)});
    EXPECT_FALSE(offered);
}

TEST_F(MultiplePrintDialog, OKSetsTheSecondCopyHandlingEntryByJobTypeCopiesAndPaper) {
    // The entry ends up enabled in one row only: HoldPrint with two copies on A4. The proof types
    // disable it even with two copies, one copy disables it for HoldPrint, and with A4R it is
    // still disabled after OK. In the first four rows the state before differs from the state
    // after, so the change must come from the dialog.
    const struct {
        const char* jobType;
        const char* copies;
        const char* paper;
        XUL::ListItemState before, after;
    } cases[] = {
        {"ProofPrint", "2", "A4", XUL::StateNormal, XUL::StateDisabled},
        {"ProofHoldPrint", "2", "A4", XUL::StateNormal, XUL::StateDisabled},
        {"HoldPrint", "1", "A4", XUL::StateNormal, XUL::StateDisabled},
        {"HoldPrint", "2", "A4", XUL::StateDisabled, XUL::StateNormal},
        {"HoldPrint", "2", "A4R", XUL::StateDisabled, XUL::StateDisabled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.jobType) + " " + c.copies + " " + c.paper);
        modelValues()["MultiPrintJobType"] = c.jobType;
        modelValues()["NumberOfCopies"] = c.copies;
        modelValues()["PaperSize"] = c.paper;
        // Set again in each round because OK empties it: none of the job types in the table is a
        // private one.
        modelValues()["PrivatePrintPassword"] = Encrypt("9");
        SmartPtr<XUL::ListBox> box = owner->findComponent(L"CopyHandling");
        SmartPtr<XUL::DefaultListData>(box->getData())->setState(1, c.before);
        run(*dialog(), {pressOK(kDialog)});
        EXPECT_EQ(copyHandlingState(), c.after);
        EXPECT_EQ(modelValue("MultiPrintJobType"), c.jobType);
        EXPECT_EQ(modelValue("PrivatePrintPassword"), "") << "not a private type";
    }
}

TEST_F(MultiplePrintDialog, CancelPutsBackTheJobTypeAndPasswordInOneTransition) {
    modelValues()["MultiPrintJobType"] = "PrivatePrint";
    modelValues()["PrivatePrintPassword"] = Encrypt("pw");
    // Counts notifications and not values, since a job type that is put back in several steps
    // would end at the same value as one put back in a single step.
    struct Count : SignalTarget {
        void onChange(ModelSelectionChange&) { ++changes; }
        int changes = 0;
    } jobTypes;
    // Connected before the dialog exists, so a change made while it is being created would be
    // counted too and would break the expected 1 after the choice.
    host->model()->onSelectionChange("MultiPrintJobType").connect(&jobTypes, &Count::onChange);
    SmartPtr<DlgMultiplePrint> multiple = dialog();
    int afterChoice = 0;
    // Row 2 is HoldPrint, a real change from PrivatePrint and so the first notification. Cancel
    // may add exactly one more.
    run(*multiple, {[&](const Win::LoopTurn&) { Win::chooseComboRow(widget(L"combo_multiprintjob"), 2); },
                    check([&] { afterChoice = jobTypes.changes; }), pressCancel(kDialog)});
    EXPECT_EQ(afterChoice, 1);
    EXPECT_EQ(jobTypes.changes, 2) << "one transition puts it back";
    EXPECT_EQ(modelValue("MultiPrintJobType"), "PrivatePrint");
    // Compares the stored form, which relies on Encrypt giving the same text for the same
    // password.
    EXPECT_EQ(modelValue("PrivatePrintPassword"), Encrypt("pw"));
    EXPECT_TRUE(multiple->isCancelPressed());
}

TEST_F(MultiplePrintDialog, HelpShowsTheBaseHelpFileAtItsTopic) {
    // The checks below use fixed positions in the list of calls, so the recording has to start
    // empty.
    QvPlatform::HtmlHelp::reset();
    std::string shownFile;
    run(*dialog(), {pressHelp(kDialog), check([&] {
                        // The viewer shows a private copy of the package's file.
                        const std::vector<QvPlatform::HtmlHelp::Call> calls = QvPlatform::HtmlHelp::calls();
                        // A failed ASSERT leaves only this step and not the test. The script goes
                        // on to Cancel, and the size check after the run then ends the test before
                        // calls[1] is read.
                        ASSERT_FALSE(calls.empty());
                        // Read while the viewer is still open, before closeByUser, and in binary
                        // so that the comparison with the packaged file is byte for byte.
                        std::ifstream in(QvTesting::hostPath(calls[0].file), std::ios::binary);
                        shownFile.assign(std::istreambuf_iterator<char>(in), {});
                        QvPlatform::HtmlHelp::closeByUser();
                    }),
                    pressCancel(kDialog)});
    const std::vector<QvPlatform::HtmlHelp::Call> calls = QvPlatform::HtmlHelp::calls();
    // Call 0 carries the file that was shown and call 1 the topic, so both must exist before they
    // are indexed.
    ASSERT_GE(calls.size(), 2u);
    std::ifstream packaged(QvTesting::sourceDir() + "/plugins/stdpanels/package/en-us/help.chm",
                           std::ios::binary);
    EXPECT_EQ(shownFile, std::string(std::istreambuf_iterator<char>(packaged), {}));
    EXPECT_EQ(calls[1].command, static_cast<UINT>(HH_HELP_CONTEXT));
    // The topic's digits are read as hexadecimal: "100" arrives as 0x100, which is 256 and not
    // 100.
    EXPECT_EQ(calls[1].data, 0x100u) << "topic \"100\"";
}

TEST_F(MultiplePrintDialog, ARefusedOKLeavesEverySettingAsItWas) {
    // A past time in the schedule part: an hour ago, or today's midnight when an hour ago was
    // yesterday (the date picker offers no day before today).
    {
        std::map<std::string, std::string> before, during;
        // At 14:30 this gives 13:30 of the same day. At 00:20 an hour ago would be 23:20 of the
        // day before, so the later of the two, today's 00:00, is taken.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // With hour, minute and second at zero, mktime turns the same day into its midnight. The
        // structure is filled again from the chosen time below.
        local.tm_hour = local.tm_min = local.tm_sec = 0;
        const std::time_t past = std::max(now - 3600, std::mktime(&local));
        localtime_r(&past, &local);
        SYSTEMTIME st{};
        // tm counts years from 1900 and months from 0, SYSTEMTIME holds the full year and months
        // from 1: tm_year 130 and tm_mon 0 become 2030 and 1.
        st.wYear = static_cast<WORD>(local.tm_year + 1900);
        st.wMonth = static_cast<WORD>(local.tm_mon + 1);
        st.wDay = static_cast<WORD>(local.tm_mday);
        st.wHour = static_cast<WORD>(local.tm_hour);
        st.wMinute = static_cast<WORD>(local.tm_min);
        modelValues()["MultiPrintJobStowage"] = "True";
        // The snapshot is taken after the pickers and the check box have been used, so whatever
        // they write themselves is part of the baseline and the comparison is about OK alone. The
        // second snapshot comes after the message but before Cancel; taken later, it could not
        // tell a refused OK from one whose writes Cancel had put back.
        run(*dialog(), {[&](const Win::LoopTurn&) {
                            Win::chooseDate(widget(L"datetime_date"), st);
                            Win::chooseDate(widget(L"datetime_time"), st);
                            Win::click(widget(L"check_stowage"));
                            before = snapshot();
                        },
                        pressOK(kDialog), answerMessage(kDialog, L"dlg_scheduledtimeelapsed"),
                        check([&] { during = snapshot(); }), pressCancel(kDialog)});
        EXPECT_EQ(messages, (std::vector<std::string>{"dlg_scheduledtimeelapsed"}));
        EXPECT_EQ(during, before);
        EXPECT_EQ(modelValue("MultiPrintJobStowage"), "True") << "the unticked box was not written";
    }
    // A bad folder in the filing part.
    {
        // The list still holds the message of the block above, and the check below expects exactly
        // one.
        messages.clear();
        // HoldPrint has no schedule part, so this time the refusal can come only from the folder.
        modelValues()["MultiPrintJobType"] = "HoldPrint";
        modelValues()["MultiPrintJobStowage"] = "True";
        // With one copy an accepted OK on HoldPrint would disable the second copy handling entry,
        // as the table in the OK test shows. The entry staying normal therefore proves that this
        // step was not reached.
        modelValues()["NumberOfCopies"] = "1";
        std::map<std::string, std::string> before, during;
        // Starts at a state that is not the expected one, so a step that did not run cannot pass
        // as success.
        XUL::ListItemState copyHandling = XUL::StateHidden;
        run(*dialog(), {type(kDialog, L"text_boxfolder", L"a#b"), check([&] { before = snapshot(); }),
                        pressOK(kDialog), answerMessage(kDialog, L"dlg_stowageerrorchar"), check([&] {
                            during = snapshot();
                            copyHandling = copyHandlingState();
                        }),
                        pressCancel(kDialog)});
        EXPECT_EQ(messages, (std::vector<std::string>{"dlg_stowageerrorchar"}));
        EXPECT_EQ(during, before);
        EXPECT_EQ(copyHandling, XUL::StateNormal) << "the copy handling was left alone";
    }
}

} // namespace
