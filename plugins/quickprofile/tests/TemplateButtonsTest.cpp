// The template buttons of the tab, the editor and the print-time dialog: their state and click
// handler by kind, label, control panel and "PDC" mode, what a build records, refreshes in place,
// and the six buttons a container is filled with for the assignments of the profile list.
#include "tests/fixture/OneTouchFixture.h"

#include "properties/SettingText.h"
#include "ui/components/base/Container.h"
#include "ui/components/layout/Grid.h"
#include "ui/components/layout/BoxLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qvist;

namespace {

// Three preview pictures for prof000. The other listed profiles have none, and the state test
// expects an image on their buttons too.
const char* const kPaper = "chrome://onetouch/content/bitmaps/onetouch_paper.bmp";
const char* const kText = "chrome://onetouch/content/bitmaps/onetouch_text.bmp";
const char* const kStaple = "chrome://onetouch/content/bitmaps/onetouch_staple.bmp";

// "prof000" to "prof003": labelled with pictures, labelled, unlabelled, and one whose settings
// file is the list file's empty value (one space).
const std::vector<QvTesting::ListedProfile> kProfiles = {
    {"prof000",
     "prof000.xml",
     "Draft",
     {{"preview_img_PaperMain", kPaper}, {"preview_img_IS", kText}, {"preview_img_Staple", kStaple}}},
    {"prof001", "prof001.xml", "Two-sided", {}},
    {"prof002", "prof002.xml", "", {}},
    {"prof003", " ", "Empty file", {}},
};

// Builds buttons by calling the plug-in directly. `ran` collects the names of the handlers
// reached, so a test can ask which handler a click runs and how many times.
class TemplateButtons : public QvTesting::OneTouchFixture {
protected:
    // The order of the ids is the order of the keys: BUTTON0 to BUTTON3 get the four profiles,
    // BUTTON4 and BUTTON5 none. BUTTON2 is assigned but unlabelled, which is a different case from
    // unassigned.
    void SetUp() override {
        OneTouchFixture::SetUp();
        writeList(QvTesting::profileListFile(kProfiles,
                                             {"prof000", "prof001", "prof002", "prof003", "None", "None"}));
    }

    // A plug-in of the test's own on the host's GUI, its handlers told to `ran`.
    SmartPtr<OneTouchPlugin> freshPlugin() {
        // A new plug-in has no buttons recorded yet, so what it builds is new and not a refresh.
        // It shares the host's GUI for the tab and the print dialog but has an editor GUI to
        // itself.
        SmartPtr<OneTouchPlugin> made = makePlugin();
        made->gui = host->getGUI();
        made->editorGui = SmartPtr<XUL::GUI>(new XUL::GUI(host->getToolkit(), L"editor", nullptr));
        // The probe captures the fixture and writes to its `ran`, so it is good for as long as the
        // test runs.
        made->handlerProbe = [this](const char* handler) { ran.push_back(handler); };
        return made;
    }
    // Reads the profile through a new ProfileUtils on each call, so a list written a moment
    // earlier by the test is the one consulted.
    SmartPtr<Dom::INode> entry(const wchar_t* id) { return ProfileUtils(*host).getProfile(id); }
    // What one click on the button reaches.
    std::vector<std::string> clickOn(XUL::Button& button) {
        // Cleared first, so the result holds this click's handlers and nothing from building or
        // showing the button. An empty result means that no handler was reached.
        ran.clear();
        button.clickSequence();
        return ran;
    }
    static std::vector<std::wstring> labelsOf(XUL::Container& box) {
        std::vector<std::wstring> labels;
        // The template container holds buttons alone, which is what makes this cast of each child
        // good.
        for (const SmartPtr<XUL::Visible>& child : box.getChildren())
            labels.push_back(SmartPtr<XUL::Button>(child)->getLabel());
        return labels;
    }
    static std::vector<bool> enabledOf(XUL::Container& box) {
        std::vector<bool> states;
        for (const SmartPtr<XUL::Visible>& child : box.getChildren())
            states.push_back(child->isEnabled());
        return states;
    }
    // The container belongs to no window or GUI tree, so its children are exactly those the
    // plug-in adds.
    SmartPtr<XUL::Container> newBox() {
        return SmartPtr<XUL::Container>(new XUL::Container(host->getToolkit()));
    }
};

TEST_F(TemplateButtons, StateAndClickFollowKindLabelControlPanelAndPdc) {
    struct Case {
        TemplateKind kind;
        const wchar_t* profile;
        bool controlPanel;
        bool pdc;
        const wchar_t* label;
        bool enabled;
        // Separate from `enabled` because the two do not go together: a disabled tab button can
        // still have its handler connected.
        const char* click; // the handler one click reaches; null for none
    };
    const char* tab = "onTemplateButtonClicked";
    const char* editor = "onEditorTemplateButtonClicked";
    const char* print = "onPrintTemplateButtonClicked";
    // A tab button is enabled only with a label, outside the control panel and outside "PDC". The
    // editor's is enabled throughout, even for "None". The print dialog's depends on the label
    // alone, so control panel and "PDC" leave "Two-sided" enabled.
    const Case cases[] = {
        {TemplateKind::Tab, L"prof000", false, false, L"Draft", true, tab},
        {TemplateKind::Tab, L"prof002", false, false, L"", false, tab},
        {TemplateKind::Tab, L"None", false, false, L"", false, tab},
        {TemplateKind::Tab, L"prof000", false, true, L"Draft", false, tab},
        {TemplateKind::Tab, L"prof000", true, false, L"Draft", false, tab},
        {TemplateKind::Tab, L"prof002", true, false, L"", false, nullptr},
        {TemplateKind::Tab, L"None", true, true, L"", false, nullptr},
        {TemplateKind::Editor, L"prof000", false, false, L"Draft", true, editor},
        {TemplateKind::Editor, L"None", false, false, L"", true, editor},
        {TemplateKind::Editor, L"prof002", true, true, L"", true, editor},
        {TemplateKind::PrintDialog, L"prof001", false, false, L"Two-sided", true, print},
        {TemplateKind::PrintDialog, L"prof002", false, false, L"", false, nullptr},
        {TemplateKind::PrintDialog, L"None", false, false, L"", false, nullptr},
        {TemplateKind::PrintDialog, L"prof001", true, true, L"Two-sided", true, print},
    };
    // Runs the part of the table that matches the surroundings it is called in. Being on the
    // control panel cannot be switched per case like the mode, so the table is gone through twice.
    auto check = [&](bool controlPanel) {
        for (const Case& c : cases) {
            if (c.controlPanel != controlPanel)
                continue;
            SCOPED_TRACE(narrow(c.profile) + " kind " + std::to_string(static_cast<int>(c.kind)) +
                         (c.controlPanel ? " control panel" : "") + (c.pdc ? " PDC" : ""));
            host->getConfig()["UIMode"] = c.pdc ? "PDC" : "DocProp";
            // A plug-in for each case, since a second build of the same key on one plug-in would
            // refresh the earlier case's button and keep its connections.
            SmartPtr<OneTouchPlugin> made = freshPlugin();
            SmartPtr<XUL::Button> button = made->makeTemplateButton("BUTTON1", entry(c.profile), c.kind);
            // Inside a lambda this leaves the lambda, not the test, so a missing button ends the
            // remaining cases of this pass only.
            ASSERT_TRUE(button);
            // Confirms that the surroundings are the ones the case was written for before its
            // other results are believed.
            EXPECT_EQ(made->isControlPanelTab(), c.controlPanel);
            EXPECT_EQ(button->getLabel(), c.label);
            EXPECT_EQ(button->isEnabled(), c.enabled);
            const std::vector<std::string> reached = clickOn(*button);
            EXPECT_EQ(reached, c.click ? std::vector<std::string>{c.click} : std::vector<std::string>{});
            EXPECT_EQ(button->getId(), L"BUTTON1");
            // The same id is used in two GUIs: the editor's buttons are registered in the
            // editor's, the other two kinds in the plug-in's own.
            SmartPtr<XUL::GUI> owner = c.kind == TemplateKind::Editor ? made->editorGui : made->gui;
            EXPECT_EQ(owner->findComponent(L"BUTTON1").get(), button.get());
            // Tab and editor buttons are each recorded under their key in a map of their own,
            // which lets a later build find them again. A print dialog button appears in neither.
            EXPECT_EQ(made->tabButtonsByKey.count("BUTTON1"), c.kind == TemplateKind::Tab ? 1u : 0u);
            EXPECT_EQ(made->editorButtonsByKey.count("BUTTON1"), c.kind == TemplateKind::Editor ? 1u : 0u);
            EXPECT_EQ(button->getMinimumSize(), XUL::Dimension(166, 190));
            EXPECT_EQ(button->getPreferredSize(), XUL::Dimension(166, 190));
            EXPECT_EQ(button->getFlex(), 1.0f);
            EXPECT_TRUE(button->getDisabledButtonImageColor());
            // Holds for each case, so a button without a label or profile has an image as well.
            EXPECT_TRUE(button->getImage());
        }
    };
    runHost("DocProp");
    check(false);
    {
        ControlPanelScope panel(sheet);
        // The control panel cases run while the sheet is open on the one-touch page, so the
        // plug-in is asked in the situation it has to recognise.
        runSheet([&](HWND window) {
            QvPlatform::Windows::selectSheetTab(window, oneTouchPageIndex());
            QvPlatform::Windows::pump();
            check(true);
        });
    }
    // The last control panel case leaves "PDC" in the configuration, so the mode the host was
    // started in is put back.
    host->getConfig()["UIMode"] = "DocProp";
}

TEST_F(TemplateButtons, ABuildRecordsTheProfilesSettingsFileWithTheEmptyValueEmpty) {
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"prof000", "prof000.xml"},
        {L"prof003", ""}, // the list file's one space
        {L"None", ""},
        {L"prof999", ""}, // no such profile: an empty entry
    };
    runHost("DocProp");
    for (const auto& [profile, file] : cases) {
        SCOPED_TRACE(narrow(profile));
        // The same key is built for each case, so a build must overwrite what the one before
        // recorded; otherwise "prof000.xml" would still be there for prof003.
        plugin->makeTemplateButton("BUTTON4", entry(profile), TemplateKind::PrintDialog);
        EXPECT_EQ(xmlFileOf("BUTTON4"), file);
    }
}

// A tab or editor button lives on across builds: the second build changes its label, image and
// state, but must not connect its handlers a second time.
TEST_F(TemplateButtons, ARebuildRefreshesTheSameButtonAndConnectsItsHandlersOnce) {
    runHost("DocProp");
    SmartPtr<XUL::Button> first = plugin->makeTemplateButton("BUTTON0", entry(L"prof000"), TemplateKind::Tab);
    SmartPtr<XUL::Button> again = plugin->makeTemplateButton("BUTTON0", entry(L"prof001"), TemplateKind::Tab);
    EXPECT_EQ(first.get(), again.get());
    EXPECT_EQ(again->getLabel(), L"Two-sided");
    // The whole list is compared, so a handler connected twice would show as two entries.
    EXPECT_EQ(clickOn(*again), std::vector<std::string>{"onTemplateButtonClicked"});
    ran.clear();
    // Emitted by hand, since no sheet is running that would show the button. One entry is expected
    // here too, after two builds.
    again->shown.emit(EventArg<XUL::Visible>(again));
    EXPECT_EQ(ran, std::vector<std::string>{"onTabButtonShown"});
    // A refresh to an unlabelled profile disables the button it keeps.
    plugin->makeTemplateButton("BUTTON0", entry(L"prof002"), TemplateKind::Tab);
    EXPECT_FALSE(first->isEnabled());

    SmartPtr<XUL::Button> edited =
        plugin->makeTemplateButton("BUTTON0", entry(L"prof000"), TemplateKind::Editor);
    // The key is the same but the kind differs, so the tab's button must not be handed out for the
    // editor.
    EXPECT_NE(edited.get(), first.get());
    EXPECT_EQ(plugin->makeTemplateButton("BUTTON0", entry(L"None"), TemplateKind::Editor).get(),
              edited.get());
    EXPECT_EQ(clickOn(*edited), std::vector<std::string>{"onEditorTemplateButtonClicked"});
    // The print dialog's buttons are new every time.
    SmartPtr<XUL::Button> printed =
        plugin->makeTemplateButton("BUTTON0", entry(L"prof000"), TemplateKind::PrintDialog);
    // `printed` is still held while the second one is built, so the two addresses cannot be equal
    // by reuse of memory.
    EXPECT_NE(plugin->makeTemplateButton("BUTTON0", entry(L"prof000"), TemplateKind::PrintDialog).get(),
              printed.get());
}

// Differs from building with the "None" entry, which gives an enabled button in the editor: this
// road disables the button for each of the three kinds.
TEST_F(TemplateButtons, AnEmptyButtonIsAlwaysDisabled) {
    runHost("DocProp");
    for (TemplateKind kind : {TemplateKind::Tab, TemplateKind::Editor, TemplateKind::PrintDialog}) {
        SmartPtr<XUL::Button> button = plugin->makeEmptyTemplateButton("BUTTON5", kind);
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->getLabel(), L"");
    }
}

// "None" is itself an entry of the list, so an otherwise empty list counts one and a single real
// profile makes the two that are needed.
TEST_F(TemplateButtons, TheEditButtonNeedsTwoProfiles) {
    // The profile lists (besides "None"), and whether "but_TmpltEdt" is enabled after a build.
    const std::pair<std::vector<QvTesting::ListedProfile>, bool> cases[] = {
        {{}, false},
        {{{"prof000", "prof000.xml", "Draft", {}}}, true},
    };
    runHost("DocProp");
    SmartPtr<XUL::Visible> edit = control(L"but_TmpltEdt");
    ASSERT_TRUE(edit);
    for (const auto& [profiles, enabled] : cases) {
        SCOPED_TRACE(profiles.size());
        writeList(QvTesting::profileListFile(profiles, {"None", "None", "None", "None", "None", "None"}));
        // Set to the opposite of what is expected, so the result can come only from the build that
        // follows.
        edit->setEnabled(!enabled);
        // The button built is of no interest here. Building one, even for "None", also brings the
        // edit button up to date with the list just written.
        plugin->makeTemplateButton("BUTTON0", entry(L"None"), TemplateKind::Tab);
        EXPECT_EQ(edit->isEnabled(), enabled);
    }
}

TEST_F(TemplateButtons, AContainerGetsAButtonPerAssignedOrEmptyKeyInAThreeColumnGrid) {
    runHost("DocProp");
    SmartPtr<XUL::Container> box = newBox();
    plugin->fillTemplateButtons(box, TemplateKind::Tab);
    // Two kinds of blank: the third label is blank because prof002 has none, the last two because
    // their keys are unassigned. On the tab these are disabled alike.
    EXPECT_EQ(labelsOf(*box),
              (std::vector<std::wstring>{L"Draft", L"Two-sided", L"", L"Empty file", L"", L""}));
    EXPECT_EQ(enabledOf(*box), (std::vector<bool>{true, true, false, true, false, false}));
    // Gives null if the layout is of another type, and the check below then stops the test before
    // it is used.
    auto* grid = dynamic_cast<XUL::Grid*>(box->getLayout().get());
    ASSERT_TRUE(grid);
    // Three columns put the six buttons in two rows.
    EXPECT_EQ(grid->getCol(), 3u);
    EXPECT_EQ(box->getFlex(), 1.0f);
    // A second fill refreshes the same buttons, in key order, without adding more.
    const std::vector<SmartPtr<XUL::Visible>> before = box->getChildren();
    plugin->fillTemplateButtons(box, TemplateKind::Tab);
    // Compares the pointers in order, so replaced, added or reordered buttons would all be
    // noticed.
    EXPECT_EQ(box->getChildren(), before);
    // A null container is left alone.
    plugin->fillTemplateButtons(nullptr, TemplateKind::Tab);
}

// A key whose id is neither "None" nor a listed profile is skipped without leaving a gap. BUTTON1
// is missing here, so the second child is BUTTON2: a child's position does not always give its
// key.
TEST_F(TemplateButtons, AnIdNeitherNoneNorListedAddsNoButton) {
    writeList(
        QvTesting::profileListFile(kProfiles, {"prof000", "prof777", "None", "prof001", "None", "None"}));
    runHost("DocProp");
    SmartPtr<XUL::Container> box = newBox();
    plugin->fillTemplateButtons(box, TemplateKind::Editor);
    EXPECT_EQ(labelsOf(*box), (std::vector<std::wstring>{L"Draft", L"", L"Two-sided", L"", L""}));
}

// The editor is used because there the two roads differ to the eye: a button built from the "None"
// entry is enabled, an empty one is not.
TEST_F(TemplateButtons, AnUnassignedKeyIsBuiltFromAFirstNoneEntryElseEmpty) {
    // Without "None" first the unassigned keys are empty buttons, disabled even in the editor.
    std::string noNoneFirst =
        QvTesting::profileListFile(kProfiles, {"prof000", "None", "None", "None", "None", "None"});
    const std::string none =
        "<Item id=\"None\" value=\" \"><Item id=\"label\" value=\"$IDS_CMB_NONE;\"/></Item>";
    // The text must match what profileListFile writes, character for character. If that ever
    // changes, the check below stops the test before erase is given a position that does not
    // exist.
    const size_t at = noNoneFirst.find(none);
    ASSERT_NE(at, std::string::npos);
    noNoneFirst.erase(at, none.size());
    const std::pair<std::string, bool> cases[] = {
        {QvTesting::profileListFile(kProfiles, {"prof000", "None", "None", "None", "None", "None"}), true},
        {noNoneFirst, false},
    };
    runHost("DocProp");
    for (const auto& [list, enabled] : cases) {
        SCOPED_TRACE(enabled ? "None first" : "no None");
        writeList(list);
        // Forgets the buttons of the case before. Otherwise this case would refresh those and not
        // build its own.
        plugin->editorButtonsByKey.clear();
        SmartPtr<XUL::Container> box = newBox();
        plugin->fillTemplateButtons(box, TemplateKind::Editor);
        // The first button has a real profile and is enabled in both cases; the other five follow
        // the case.
        EXPECT_EQ(enabledOf(*box), (std::vector<bool>{true, enabled, enabled, enabled, enabled, enabled}));
    }
}

// Neither list may leave a half-filled container: without profile entries even a key assigned to
// "None" gets no button.
TEST_F(TemplateButtons, AnEmptyOrUnreadableListAddsNoButtons) {
    const char* const lists[] = {
        // No entries.
        "<QvPropertyManager><Item id=\"profiles\" value=\" \"/><Item id=\"templateProfiles\" value=\" \">"
        "<Item id=\"BUTTON0\" value=\"None\"/></Item></QvPropertyManager>",
        // No "profiles" element: the profile services answer null.
        "<QvPropertyManager><Item id=\"templateProfiles\" value=\" \"><Item id=\"BUTTON0\" "
        "value=\"None\"/></Item>"
        "</QvPropertyManager>",
    };
    runHost("DocProp");
    for (const char* list : lists) {
        SCOPED_TRACE(list);
        writeList(list);
        SmartPtr<XUL::Container> box = newBox();
        plugin->fillTemplateButtons(box, TemplateKind::Tab);
        // The container is new for each list, so a count of 0 shows that this fill added nothing.
        EXPECT_EQ(box->getNumChildren(), 0);
    }
}

TEST_F(TemplateButtons, TheBasePackagesTemplatesGiveFiveProfilesAndAnEmptyButton) {
    // Removes the list that SetUp wrote, before the host starts, so the templates of the base
    // package are what is left to read.
    std::filesystem::remove(listPath());
    runHost("DocProp");
    SmartPtr<XUL::Container> box = newBox();
    plugin->fillTemplateButtons(box, TemplateKind::Tab);
    // "Handout 2-up" and "Stapled report" are in none of the lists written by these tests, so
    // their presence shows where the labels came from.
    EXPECT_EQ(labelsOf(*box), (std::vector<std::wstring>{L"Draft", L"Two-sided", L"Handout 2-up",
                                                         L"Stapled report", L"Black and white", L""}));
    EXPECT_EQ(enabledOf(*box), (std::vector<bool>{true, true, true, true, true, false}));
    // The build records the settings file for base package templates just as for those from a
    // user's list.
    EXPECT_EQ(xmlFileOf("BUTTON2"), "prof002.xml");
}

} // namespace
