// The one-touch page of a document property sheet on the Win32 peers: its six buttons, the
// one-touch click that applies a profile and closes the sheet, the copies controls and their
// limit, the print-time check box, and the states from the control panel and in "PDC" mode.
#include "tests/fixture/OneTouchFixture.h"

#include "core/SignalTarget.h"
#include "properties/SettingText.h"
#include "ui/components/base/Container.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/statics/Label.h"
#include "ui/components/text/IntegerTextBox.h"
#include "ui/xul/RootDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

// Five profiles, BUTTON0 to BUTTON4 assigned, BUTTON5 empty.
const std::vector<QvTesting::ListedProfile> kFive = {
    {"prof000", "prof000.xml", "Draft", {}},           {"prof001", "prof001.xml", "Three copies", {}},
    {"prof002", "prof002.xml", "Handout", {}},         {"prof003", "prof003.xml", "Report", {}},
    {"prof004", "prof004.xml", "Black and white", {}},
};
// The position is the key: entry 1 assigns "prof001" to BUTTON1, and the last entry, "None", is
// the id of no profile and leaves BUTTON5 empty.
const std::vector<std::string> kAssigned = {"prof000", "prof001", "prof002", "prof003", "prof004", "None"};

// Tells when the sheet's OK reached the page's panel.
class AcceptWatch : public SignalTarget {
public:
    // The event's argument is not needed. A count, not a flag, is kept so that a second acceptance
    // would show as 2 where the test wants 1.
    void accepted(EventArg<XUL::TabPanel>) { ++count; }
    int count = 0;
};

// SetUp only writes files. A test then starts the host with runHost, in the mode it is about, and
// mostly plays the user through onPage, which returns once the sheet has closed.
class OneTouchTab : public QvTesting::OneTouchFixture {
protected:
    // Of the five listed profiles only prof001 gets a settings file here, so BUTTON1 is the button
    // to click when values must change: copies go from the host's 1 to 3, and the orientation
    // becomes "Landscape".
    void SetUp() override {
        OneTouchFixture::SetUp();
        writeList(QvTesting::profileListFile(kFive, kAssigned));
        QvTesting::writeHostFile(
            userFolder() + L"\\" + configured("orvelle.prefix") + L"prof001.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QvPropertyManager>"
            "<Item id=\"NumberOfCopies\" value=\"3\"/><Item id=\"Orientation\" value=\"Landscape\"/>"
            "</QvPropertyManager>");
    }
    // Runs the sheet with the one-touch page selected: `act` is the user on it, who then presses
    // `button` (none when 0: `act` closes the sheet itself).
    INT_PTR onPage(const std::function<void()>& act, int button = IDCANCEL) {
        // The braces make a vector of one function, which picks the overload below. With a single
        // step the page selection, the step and the button press then all happen in one turn.
        return onPage(std::vector{act}, button);
    }
    // The same with one step a turn of the sheet's loop, so that what a step types is taken in
    // before the next.
    INT_PTR onPage(const std::vector<std::function<void()>>& steps, int button = IDCANCEL) {
        // The steps and `button` are captured by reference, which holds because sheet.run() below
        // returns before this method does. The index `i` is captured by value, as each step needs
        // its own number after the loop has ended.
        Win::Script script;
        for (size_t i = 0; i < steps.size(); ++i)
            script.then([&, i](const Win::LoopTurn& turn) {
                // The page is selected in the first turn alone. Later steps rely on it staying
                // selected, and the pump lets the change of tab be handled before the first step
                // looks for controls.
                if (i == 0) {
                    Win::selectSheetTab(turn.window, oneTouchPageIndex());
                    Win::pump();
                }
                steps[i]();
                // The press belongs to the turn of the last step: with two steps it comes when `i`
                // is 1. A step that closes the sheet itself must pass 0, or a press would be sent
                // to a sheet already closing.
                if (button && i + 1 == steps.size())
                    Win::pressSheetButton(turn.window, button);
            });
        // The script has to be in place before run(), which does not return until the sheet has
        // closed. It is taken out straight afterwards, because it refers to this method's
        // arguments and must not drive a later window.
        Win::installScriptedUser(script);
        const INT_PTR result = sheet.run();
        Win::installScriptedUser({});
        return result;
    }
    SmartPtr<XUL::Button> button(const wchar_t* key) { return control<XUL::Button>(key); }
    // Gives the six states in key order, so a test can compare them with a literal list. A button
    // that is not found counts as disabled, so six times false does not by itself show that the
    // buttons exist.
    std::vector<bool> buttonStates() {
        std::vector<bool> states;
        for (const wchar_t* key : {L"BUTTON0", L"BUTTON1", L"BUTTON2", L"BUTTON3", L"BUTTON4", L"BUTTON5"}) {
            SmartPtr<XUL::Button> b = button(key);
            states.push_back(b && b->isEnabled());
        }
        return states;
    }
    // Goes through the host's transition instead of writing to the property manager, so that a
    // test can watch how the page answers a change of the feature.
    void change(const char* feature, const PropertyValue& value) {
        host->doTransition(SmartPtr<State::Transition>(new State::Transition(feature, value)), false, true);
    }
    // A user's click on the check box.
    void tick(const wchar_t* id) {
        // A click toggles, so the same call unticks a box that is ticked; tests that call it twice
        // depend on that. The pump lets messages the click has posted be handled before the caller
        // reads any state.
        SmartPtr<XUL::CheckBox> box = control<XUL::CheckBox>(id);
        box->click();
        Win::pump();
    }
};

TEST_F(OneTouchTab, ThePageShowsSixButtonsOneEmpty) {
    runHost("DocProp");
    // Filled while the sheet is open, since the controls are read there, and compared after it has
    // closed.
    std::vector<std::wstring> labels;
    onPage([&] {
        SmartPtr<XUL::Container> box = control(L"tmpl_buttons");
        // The children are taken in the container's order, so the comparison checks the order of
        // the buttons along with their labels.
        for (const SmartPtr<XUL::Visible>& child : box->getChildren())
            labels.push_back(SmartPtr<XUL::Button>(child)->getLabel());
        EXPECT_EQ(buttonStates(), (std::vector<bool>{true, true, true, true, true, false}));
        // The picture is for a person to look at; no expectation compares it with anything.
        QvPlatform::Gdi::savePng(
            QvPlatform::Gdi::renderWindow(GetParent(windowOf(*control(L"tab_onetouch")))),
            (pictureFolder("quickprofile") / "onetouch_page.png").string());
    });
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"Draft", L"Three copies", L"Handout", L"Report",
                                                 L"Black and white", L""}));
    // Showing the page and leaving with Cancel must not count as a click on a template.
    EXPECT_EQ(modelValue("templateProfileClicked"), "False");
}

// The profile has to be applied and the sheet accepted inside the click itself, not by a message
// handled later. The order is proved by reading the watch's count on the line after the click.
TEST_F(OneTouchTab, AClickAppliesTheProfileAndClosesTheSheetWithOkBeforeItReturns) {
    runHost("DocProp");
    AcceptWatch watch;
    SmartPtr<XUL::TabPanel> panel = host->getGUI()->getRoot();
    panel->accepted.connect(&watch, &AcceptWatch::accepted);
    // Starts at -1 so that three outcomes can be told apart: the step never ran (-1), the click
    // returned before the acceptance (0), and the acceptance came first (1).
    int acceptedWhenReturned = -1;
    const INT_PTR result = onPage(
        [&] {
            // onPage is given 0 here, so nothing else presses a button, and the sheet's result of
            // 1 can come only from this click.
            button(L"BUTTON1")->clickSequence();
            acceptedWhenReturned = watch.count;
        },
        0);
    EXPECT_EQ(result, 1); // the sheet closed with OK
    EXPECT_EQ(acceptedWhenReturned, 1);
    EXPECT_EQ(modelValue("NumberOfCopies"), "3");
    EXPECT_EQ(modelValue("Orientation"), "Landscape");
    // Without the copies override, the copies values stay untouched.
    EXPECT_EQ(modelValue("templateProfileClicked"), "False");
    // prof001 sets copies to 3, yet the override flag stays "False": applying a profile's copies
    // and overriding them are separate things.
    EXPECT_EQ(modelValue("ChkNumberOfCopies"), "False");
}

TEST_F(OneTouchTab, WithTheCopiesOverrideTheClickSetsTheTemplatesCopiesFirst) {
    runHost("DocProp");
    // 7 differs from the host's 1 and the profile's 3, so the last expectation shows that the
    // template's copies come from this kept number and not from the job or the profile.
    plugin->lastTemplateCopies = 7;
    // This value switches the override on for the click. The click in turn sets
    // "ChkNumberOfCopies", which is why that one is checked afterwards and not set here.
    change("ChkNumberOfCopiestemp", "True");
    onPage([&] { button(L"BUTTON1")->clickSequence(); }, 0);
    // Two numbers live side by side after the click: the job's own copies are the profile's 3,
    // while the template's copies are the kept 7.
    EXPECT_EQ(modelValue("NumberOfCopies"), "3");
    EXPECT_EQ(modelValue("templateProfileClicked"), "True");
    EXPECT_EQ(modelValue("ChkNumberOfCopies"), "True");
    EXPECT_EQ(modelValue("templateNumberOfCopies"), "7");
}

// The handler is called directly, so the test checks the handler's own refusals and does not
// depend on whether a disabled button lets a click through.
TEST_F(OneTouchTab, AnEmptyButtonAndTheControlPanelAndPdcApplyNothing) {
    runHost("DocProp");
    onPage([&] {
        // BUTTON5 has no profile: nothing happens, the sheet stays.
        plugin->onTemplateButtonClicked(EventArg<XUL::Button>(button(L"BUTTON5")));
        EXPECT_EQ(modelValue("NumberOfCopies"), "1");
        // The mode is switched for one call and put back before the sheet closes, so the closing
        // runs in the mode the host was started with. BUTTON1 would give 3 copies if the handler
        // applied its profile.
        host->getConfig()["UIMode"] = "PDC";
        plugin->onTemplateButtonClicked(EventArg<XUL::Button>(button(L"BUTTON1")));
        EXPECT_EQ(modelValue("NumberOfCopies"), "1");
        host->getConfig()["UIMode"] = "DocProp";
    });
}

TEST_F(OneTouchTab, FromTheControlPanelAndInPdcModeEveryButtonStaysDisabled) {
    {
        // The scope must be open before the host starts, so that the page is built as the control
        // panel's. Its block ends before the "PDC" host starts, which keeps the two reasons for
        // disabled buttons apart.
        ControlPanelScope panel(sheet);
        runHost("DocProp");
        onPage([&] {
            EXPECT_EQ(buttonStates(), std::vector<bool>(6, false));
            // Unticking the print-time box enables nothing there either.
            change("OneTouchShowDlg", "False");
            // In an ordinary property sheet the same change enables the assigned buttons, as the
            // test of the print-time box shows, so this checks that the control panel wins over
            // it.
            EXPECT_EQ(buttonStates(), std::vector<bool>(6, false));
        });
    }
    runHost("PDC");
    onPage([&] { EXPECT_EQ(buttonStates(), std::vector<bool>(6, false)); });
}

// configureUI keeps the GUI it is given only if it goes on to add its tab, so the plug-in's `gui`
// pointer tells which way it decided.
TEST_F(OneTouchTab, ADisabledPluginAddsItsTabInPdcModeOnly) {
    // The mode, whether the plug-in is enabled, and whether it takes the GUI for its tab.
    const std::tuple<const char*, bool, bool> cases[] = {
        {"DocProp", true, true},
        {"DocProp", false, false},
        {"PDC", false, true},
        {"PrePrint", false, false},
    };
    setUp();
    for (const auto& [mode, enabled, takes] : cases) {
        SCOPED_TRACE(std::string(mode) + (enabled ? " enabled" : " disabled"));
        // The mode is set before the plug-in is made and configured, so each case sees its own
        // mode from the start.
        host->getConfig()["UIMode"] = mode;
        SmartPtr<OneTouchPlugin> made = makePlugin();
        made->setEnabled(enabled);
        // Each case gets a GUI of its own with a fresh root tab panel, so nothing an earlier
        // plug-in added can influence the next case.
        SmartPtr<XUL::GUI> gui(new XUL::GUI(host->getToolkit(), L"root_document", nullptr));
        gui->addDocumentPart(XUL::rootTabPanelPart());
        made->configureUI(gui);
        // Comparing the pointers, not just testing for null, shows that it is this case's GUI that
        // was taken.
        EXPECT_EQ(made->gui.get() == gui.get(), takes);
    }
}

TEST_F(OneTouchTab, TheCopiesControlsFollowTheBoxAndTheModel) {
    runHost("DocProp");
    // Declared outside the steps because both use them: the first step looks the controls up and
    // the second goes on with the same ones.
    SmartPtr<XUL::TextBox> box;
    SmartPtr<XUL::CheckBox> check;
    onPage({[&] {
                // 4 is neither the host's 1 nor the 12 typed later, so each expectation below can
                // be met by one source alone.
                change("NumberOfCopies", "4");
                box = control<XUL::TextBox>(L"edt_TmpltNumOfCopies");
                check = control<XUL::CheckBox>(L"chk_TmpltNumOfCopies");
                // Ticking: the box and the model take the job's copies.
                tick(L"chk_TmpltNumOfCopies");
                EXPECT_TRUE(check->isChecked());
                EXPECT_TRUE(box->isEnabled());
                EXPECT_EQ(box->getValue(), L"4");
                EXPECT_EQ(modelValue("ChkNumberOfCopies"), "True");
                EXPECT_EQ(modelValue("ChkNumberOfCopiestemp"), "True");
                EXPECT_EQ(modelValue("templateNumberOfCopies"), "4");
                // Typing: both template values at once; 12 is kept for the one-touch click.
                Win::click(windowOf(*box));
                // Selects the whole text, so the typed 12 replaces the 4. Without it the digits
                // would be put in beside the 4 and give another number.
                SendMessageW(windowOf(*box), EM_SETSEL, 0, -1);
                Win::typeText(L"12");
            },
            [&] {
                // The typed characters are taken in between the two steps. Taking the focus away
                // and pumping then lets the box finish its edit before the model is read.
                SetFocus(nullptr);
                Win::pump();
                EXPECT_EQ(modelValue("templateNumberOfCopies"), "12");
                EXPECT_EQ(modelValue("templateNumberOfCopiestemp"), "12");
                EXPECT_EQ(plugin->lastTemplateCopies, 12);
                // Unticking: the box is disabled, the model's template copies are the job's again,
                // and the kept number stays.
                tick(L"chk_TmpltNumOfCopies");
                EXPECT_FALSE(box->isEnabled());
                EXPECT_EQ(modelValue("ChkNumberOfCopies"), "False");
                // The template's copies fall back from the typed 12 to the job's 4, while the
                // plug-in still keeps 12. That kept number is what a later one-touch click with
                // the override uses.
                EXPECT_EQ(modelValue("templateNumberOfCopies"), "4");
                EXPECT_EQ(plugin->lastTemplateCopies, 12);
                // The model's "ChkNumberOfCopies" drives the box: "True" ticks it, "False" unticks it.
                change("ChkNumberOfCopies", "True");
                EXPECT_TRUE(check->isChecked());
                EXPECT_TRUE(box->isEnabled());
                change("ChkNumberOfCopies", "False");
                EXPECT_FALSE(check->isChecked());
                EXPECT_FALSE(box->isEnabled());
            }});
}

// The copies box is ticked first so that the print-time box has something to undo; started from an
// unticked box, half of the expectations would hold without any work.
TEST_F(OneTouchTab, TickingThePrintTimeBoxDisablesTheButtonsAndTheCopiesBox) {
    runHost("DocProp");
    onPage([&] {
        // 5 is not the host's starting value, so finding it in the text box and in the template's
        // copies shows that both were filled from the job.
        change("NumberOfCopies", "5");
        tick(L"chk_TmpltNumOfCopies");
        tick(L"ePTKWJobTemplateDialog");
        EXPECT_EQ(modelValue("OneTouchShowDlg"), "True");
        EXPECT_EQ(buttonStates(), std::vector<bool>(6, false));
        SmartPtr<XUL::CheckBox> copies = control<XUL::CheckBox>(L"chk_TmpltNumOfCopies");
        EXPECT_FALSE(copies->isChecked());
        EXPECT_FALSE(copies->isEnabled());
        // The whole group goes together: the check box, the number box and the label with the
        // allowed range are each disabled.
        EXPECT_FALSE(control(L"edt_TmpltNumOfCopies")->isEnabled());
        EXPECT_FALSE(control(L"txt_MinMax")->isEnabled());
        EXPECT_EQ(control<XUL::TextBox>(L"edt_TmpltNumOfCopies")->getValue(), L"5");
        EXPECT_EQ(modelValue("templateNumberOfCopies"), "5");
        EXPECT_EQ(modelValue("ChkNumberOfCopies"), "False");
        // Unticking enables exactly the assigned buttons.
        tick(L"ePTKWJobTemplateDialog");
        EXPECT_EQ(modelValue("OneTouchShowDlg"), "False");
        EXPECT_EQ(buttonStates(), (std::vector<bool>{true, true, true, true, true, false}));
        // The copies check box can be used again, but the test does not claim that its earlier
        // tick comes back.
        EXPECT_TRUE(copies->isEnabled());
    });
}

// A change of "MaxNumCopies" sets the number box's bounds, its text length and the range label.
// The bounds also depend on what they were before when the "pdc modified" setting is true.
TEST_F(OneTouchTab, TheCopiesLimitFollowsMaxNumCopies) {
    struct Case {
        const char* limit;
        bool pdcModified;
        int min, max; // the box's bounds before
        // The bounds expected after the change, then the box's text length, which is the number of
        // digits in the limit: 3 for 999 and 4 for 9999.
        int wantMin, wantMax;
        uint64_t length;
        const wchar_t* label;
    };
    // Unmodified, 5 to 1500 simply becomes 1 to 999. Modified, the lower bound 5 is kept and 1500
    // is cut to 999. Bounds of 0 and 0 count as unset and give 1 to 9999, while 3 to 20 already
    // fits under 9999 and stays.
    const Case cases[] = {
        {"_999", false, 5, 1500, 1, 999, 3, L"$IDS_NUM_OF_COPIES999;"},
        {"_999", true, 5, 1500, 5, 999, 3, L"$IDS_NUM_OF_COPIES999;"},
        {"_9999", false, 0, 0, 1, 9999, 4, L"$IDS_NUM_OF_COPIES9999;"},
        {"_9999", true, 0, 0, 1, 9999, 4, L"$IDS_NUM_OF_COPIES9999;"},
        {"_9999", true, 3, 20, 3, 20, 4, L"$IDS_NUM_OF_COPIES9999;"},
    };
    runHost("DocProp");
    // The controls are looked up without running the sheet; the two checks below stop the test
    // before a null pointer is used.
    SmartPtr<XUL::IntegerTextBox> box = control<XUL::IntegerTextBox>(L"edt_TmpltNumOfCopies");
    SmartPtr<XUL::Label> range = control<XUL::Label>(L"txt_MinMax");
    ASSERT_TRUE(box);
    ASSERT_TRUE(range);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.limit) + (c.pdcModified ? " pdc modified" : ""));
        host->getConfig()["orvelle.pdc.modified"] = c.pdcModified ? "true" : "false";
        box->setMinMax(c.min, c.max);
        // Moves to the other limit first, so that the change below is a real one even when two
        // cases in a row have the same limit. The comparison goes through std::string because
        // comparing two char pointers would compare addresses.
        change("MaxNumCopies", c.limit == std::string("_999") ? "_9999" : "_999");
        // The first change has already moved the bounds, so the case's starting bounds are set
        // again before the change that is measured.
        box->setMinMax(c.min, c.max);
        change("MaxNumCopies", c.limit);
        EXPECT_EQ(box->getMin(), c.wantMin);
        EXPECT_EQ(box->getMax(), c.wantMax);
        EXPECT_EQ(box->getMaxLen(), c.length);
        EXPECT_EQ(range->getLabel(), c.label);
    }
}

// The list holds just its "None" entry, with no real profile to edit or to offer at print time.
TEST_F(OneTouchTab, AListOfOneProfileDisablesTheEditorAndThePrintTimeBox) {
    writeList(QvTesting::profileListFile({}, {"None", "None", "None", "None", "None", "None"}));
    // The value is set to "True" beforehand, so an unticked box at the end shows that the plug-in
    // unticked it and not that it merely started that way.
    runHost("DocProp", [](UIHost& h) { h.model()->toPropManager()["OneTouchShowDlg"] = "True"; });
    SmartPtr<XUL::CheckBox> showAtPrint = control<XUL::CheckBox>(L"ePTKWJobTemplateDialog");
    EXPECT_FALSE(control(L"but_TmpltEdt")->isEnabled());
    EXPECT_FALSE(showAtPrint->isEnabled());
    EXPECT_FALSE(showAtPrint->isChecked());
}

} // namespace
