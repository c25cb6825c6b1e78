// The Basic page's handlers on a printer's document sheet: the drawer warning, the paper type
// labels of the weight-labelled family, the driver margins, the colour, copies and orientation
// transitions, the toner and colour groups, the copies range, and "RulesBasedPrintings" on Cancel.
#include "tests/fixture/BasicTabFixture.h"

#include "basic/DriverMarginLoader.h"
#include "ui/components/text/IntegerTextBox.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qvist;
namespace Win = QvPlatform::Windows;
namespace Sp = QvPlatform::Spooler;

namespace {

using Texts = std::vector<std::string>;

// The selection changes of the features it watches, as "feature=value".
class ChangeRecorder : public SignalTarget {
public:
    // One slot serves all the features, so `changes` keeps them in the order in which the model
    // emitted them. The colour test compares that order exactly.
    ChangeRecorder(Model& model, std::initializer_list<const char*> features) {
        for (const char* feature : features)
            model.onSelectionChange(feature).connect(this, &ChangeRecorder::onChange);
    }
    void onChange(ModelSelectionChange& change) {
        changes.push_back(change.feature + "=" + settingText(change.newValue));
    }
    Texts changes;
};

class BasicHandlers : public QvTesting::BasicTabFixture {
protected:
    // The base fixture is set up before the host runs, and every test then starts with a built
    // "DocProp" page whose widgets can be looked up by name.
    void SetUp() override {
        BasicTabFixture::SetUp();
        runHost("DocProp");
        // The user dismisses every message box at once.
        Win::installScriptedUser([](const Win::LoopTurn& turn) {
            // Some handlers open a message box from inside a direct call, and that call returns
            // only once the box is answered. Turns of other loops are left alone.
            if (turn.loop == "MessageBox")
                Win::answerMessageBox(IDOK);
        });
    }
    // The change is handed straight to a handler and is not made through change(). The old value
    // is empty, and whatever else a handler reads from the model must first be put into
    // modelValues().
    ModelSelectionChange selection(const char* feature, const char* value) {
        return ModelSelectionChange(*host->model(), feature, PropertyValue(), PropertyValue(value));
    }
    // The index is looked up on each call, so the tests may add entries to a list first. Only the
    // event is built here; the list's own selection is not moved.
    EventArg<XUL::ComboBox> pick(const wchar_t* list, const std::wstring& id) {
        SmartPtr<XUL::ComboBox> box = widget(list);
        SmartPtr<XUL::DefaultListData> data = box->getData();
        return EventArg<XUL::ComboBox>(box, static_cast<int64_t>(data->getIndex(id)));
    }
    std::vector<std::wstring> paperTypeLabels() {
        std::vector<std::wstring> labels;
        SmartPtr<XUL::DefaultListData> types = listOf(L"PaperType");
        for (uint64_t i = 0; i < types->size(); ++i)
            labels.push_back(types->at(i).getLabel());
        return labels;
    }
    static std::optional<std::vector<std::wstring>> rulesValue() {
        // An absent value gives nullopt and a present one its strings, so the Cancel test can tell
        // a deleted value from one that was written back empty.
        if (!PrinterRegistry::exists(Printer(L"Office"), L"RulesBasedPrintings"))
            return std::nullopt;
        return PrinterRegistry(L"Office", L"RulesBasedPrintings").getMultiStringValue(L"RulesBasedPrintings");
    }
};

TEST_F(BasicHandlers, TheDrawerWarningNamesWhatTheDrawerDoesNotAllow) {
    const std::wstring head = L"The paper in this drawer does not allow:\n";
    const std::wstring colour = L"-  Colour printing\n";
    const std::wstring sides = L"-  2-sided printing\n";
    const std::wstring tail = L"Check the print settings.";
    struct Case {
        const char* source;
        const char* attribute;
        std::optional<std::wstring> message;
    };
    // The attribute decides which lines stand between head and tail: "OneSide_Black" brings both
    // the colour and the 2-sided line, "OneSide" or "Black" alone just its own. The lower-case
    // "oneside" brings no message, so the match is case-sensitive.
    const Case cases[] = {
        {"Drawer1", "OneSide_Black", head + colour + sides + tail},
        {"Drawer1", "OneSide", head + sides + tail},
        {"Drawer2", "Black", head + colour + tail},
        {"Drawer1", "oneside", std::nullopt},
        {"Drawer1", "", std::nullopt},
        {"Auto", "OneSide_Black", std::nullopt},
        {"Bypass", "OneSide_Black", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + c.attribute);
        // The key is the source's name plus "_Attribute", for example "Drawer1_Attribute". "Auto"
        // and "Bypass" get one too, so their silence follows from the source and not from a
        // missing attribute.
        modelValues()[std::string(c.source) + "_Attribute"] = c.attribute;
        // The recorded boxes add up over the rows, so each row compares with the count before its
        // own call.
        const size_t before = Win::messageBoxes().size();
        ModelSelectionChange change = selection("PaperSource", c.source);
        basic().onPaperSourceSelected(change);
        const std::vector<Win::MessageBoxCall> shown = Win::messageBoxes();
        // This has to be an assertion that stops the test, because back() below needs at least one
        // recorded box.
        ASSERT_EQ(shown.size() - before, c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(shown.back().text, *c.message);
            EXPECT_EQ(shown.back().caption, L"Drawer settings");
            // In a MessageBox style the bits under 0xF0 hold the icon and those under 0x0F the
            // buttons. Masking them apart leaves further flags out of the comparison.
            EXPECT_EQ(shown.back().style & 0xF0u, static_cast<UINT>(MB_ICONWARNING));
            EXPECT_EQ(shown.back().style & 0x0Fu, static_cast<UINT>(MB_OK));
        }
    }
}

TEST_F(BasicHandlers, PaperTypeLabelsTakeTheWeightIdsAndTheUsersNamesForTheFamilyAndBack) {
    SmartPtr<XUL::DefaultListData> types = listOf(L"PaperType");
    // Labels that carry "_WGT" elsewhere than before their ";", or a ";" too early to hold it.
    types->push_back(XUL::DefaultListItem(L"$IDS_A_WGTX;", L"Odd"));
    types->push_back(XUL::DefaultListItem(L"$I;", L"Short"));
    const std::vector<std::wstring> plain = {L"$IDS_TYPE_PLAIN;",
                                             L"$IDS_TYPE_THICK1;",
                                             L"$IDS_TYPE_TRANSPARENCY;",
                                             L"$IDS_TYPE_TAB;",
                                             L"$IDS_CMBPTC_USERTYPE1;",
                                             L"$IDS_TYPE_HEAVY;",
                                             L"$IDS_A_WGTX;",
                                             L"$I;"};
    // The expected lists are compared by position. Index 4 is the user type, whose label can be
    // replaced by the user's own name, and index 7 is the short "$I;".
    ASSERT_EQ(paperTypeLabels(), plain);
    struct Case {
        const char* feature;
        const char* value;
        const char* userName;
        std::vector<std::wstring> labels;
    };
    // The marker goes in before the closing ";", so "$IDS_TYPE_TAB;" becomes "$IDS_TYPE_TAB_WGT;"
    // and even "$I;" becomes "$I_WGT;". "$IDS_A_WGTX;" already contains "_WGT" and stays as it is.
    // The user type takes the text of "UserType1" whole, without an id around it.
    const std::vector<std::wstring> weights = {L"$IDS_TYPE_PLAIN_WGT;",
                                               L"$IDS_TYPE_THICK1_WGT;",
                                               L"$IDS_TYPE_TRANSPARENCY_WGT;",
                                               L"$IDS_TYPE_TAB_WGT;",
                                               L"Heavy gloss",
                                               L"$IDS_TYPE_HEAVY_WGT;",
                                               L"$IDS_A_WGTX;",
                                               L"$I_WGT;"};
    // With an empty "UserType1" the user type is marked like the other labels, so the handler has
    // to find its id again even after "Heavy gloss" had replaced it.
    std::vector<std::wstring> weightsUnnamed = weights;
    weightsUnnamed[4] = L"$IDS_CMBPTC_USERTYPE1_WGT;";
    std::vector<std::wstring> plainAfter = plain;
    plainAfter[7] = L"$I;";
    // The rows work on one list, each starting from the labels the row before left. The third must
    // turn a user's name back into an id, and the fourth must take the markers off. In the last
    // row the value is "True" but the feature is another one, so the labels go back to plain: the
    // handler looks at the feature's name as well as its value.
    const Case cases[] = {
        {"CvNModel", "True", "Heavy gloss", weights},
        {"CvNModel", "True", "Heavy gloss", weights}, // already marked: not extended twice
        {"CvNModel", "True", "", weightsUnnamed},
        {"CvNModel", "False", "Heavy gloss", plainAfter},
        {"CvNModel", "True", "", weightsUnnamed},
        {"OtherModel", "True", "Heavy gloss", plainAfter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.feature) + "=" + c.value + " user type \"" + c.userName + "\"");
        modelValues()["UserType1"] = c.userName;
        ModelSelectionChange change = selection(c.feature, c.value);
        basic().onCvNModelChanged(change);
        EXPECT_EQ(paperTypeLabels(), c.labels);
    }
}

TEST_F(BasicHandlers, DriverMarginsAreThoseOfTheModelsFamilyInMillimetres) {
    // Just the first block should count for "Lomaris". The A4 entry has no bottom, A3 has values
    // small enough to show the scale, "Universal" is another family, and "Other" carries the right
    // name on the wrong element.
    const std::string document =
        "<QvistDriverMargin>"
        "<ModelSelection name=\"Lomaris\">"
        "<DriverMargin PaperSize=\"A4\" left=\"4200\" right=\"5000\" top=\"3000\"/>"
        "<DriverMargin PaperSize=\"A3\" left=\"1\" right=\"2\" top=\"3\" bottom=\"4\"/>"
        "</ModelSelection>"
        "<ModelSelection name=\"Universal\">"
        "<DriverMargin PaperSize=\"Letter\" left=\"9000\" right=\"9000\" top=\"9000\" bottom=\"9000\"/>"
        "</ModelSelection>"
        "<Other name=\"Lomaris\"><DriverMargin PaperSize=\"B5\" left=\"7\"/></Other>"
        "</QvistDriverMargin>";
    QvTesting::writeHostFile(L"C:\\margins\\margin.xml", document);
    // The family and the entry would match here, but the root element is "DriverMargins" instead
    // of "QvistDriverMargin", so the loader must take nothing.
    QvTesting::writeHostFile(L"C:\\margins\\other.xml",
                             "<DriverMargins><ModelSelection name=\"Lomaris\"><DriverMargin PaperSize=\"A5\" "
                             "left=\"1000\"/></ModelSelection></DriverMargins>");
    modelValues()["ModelSelection"] = "Lomaris";
    // The rejected document is loaded into a store of its own, which keeps the check apart from
    // the host's configuration filled next.
    PropertyManager config;
    DriverMarginLoader{*host, "C:\\margins\\other.xml"}.load(config);
    EXPECT_FALSE(config.exists("DriverMargin"));
    DriverMarginLoader{*host, "C:\\margins\\margin.xml"}.load(host->getConfig());
    // The loader flattens an entry into keys made of the paper, "_DriverMargin_" and the side. The
    // host's configuration is where getDriverMargins finds them further down.
    const Property& margins = std::as_const(host->getConfig())["DriverMargin"];
    EXPECT_EQ(settingText(margins["A4_DriverMargin_left"]), "4200");
    // A side the document leaves out reads as empty text here, and as 0 millimetres in the A4 rows
    // below.
    EXPECT_EQ(settingText(margins["A4_DriverMargin_bottom"]), "");
    EXPECT_FALSE(margins.exists("Letter_DriverMargin_left"));
    EXPECT_FALSE(margins.exists("B5_DriverMargin_left"));

    struct Case {
        const char* paper;
        const char* original;
        float margins[4];
        float originalMargins[4];
    };
    // The numbers in the document are thousandths of a millimetre: A4's left 4200 becomes 4.2 and
    // A3's left 1 becomes 0.001. The order is left, right, top, bottom. "Letter" was listed for
    // another family only, so it gives four zeros, and the call still returns true.
    const Case cases[] = {
        {"A4", "A3", {4.2f, 5.0f, 3.0f, 0.0f}, {0.001f, 0.002f, 0.003f, 0.004f}},
        {"Letter", "A4", {0, 0, 0, 0}, {4.2f, 5.0f, 3.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        modelValues()["PaperSize"] = c.paper;
        modelValues()["OriginalPaperSize"] = c.original;
        // No expected margin is negative, so starting at -1 shows that all four outputs are
        // written, including those that end up as 0.
        float got[4] = {-1, -1, -1, -1}, original[4] = {-1, -1, -1, -1};
        EXPECT_TRUE(basic().getDriverMargins(got[0], got[1], got[2], got[3]));
        EXPECT_TRUE(basic().getOriginalDriverMargins(original[0], original[1], original[2], original[3]));
        for (int side = 0; side < 4; ++side) {
            EXPECT_FLOAT_EQ(got[side], c.margins[side]) << c.paper << " side " << side;
            EXPECT_FLOAT_EQ(original[side], c.originalMargins[side]) << c.original << " side " << side;
        }
    }
}

TEST_F(BasicHandlers, AColourPickSendsTheRememberedTwinModeWithTwinColourOnly) {
    // "ColorRenderMode" is watched along with the two colour features, so a mode sent at the wrong
    // moment appears as an extra entry.
    ChangeRecorder recorder(*host->model(), {"Color", "ExplicitColor", "ColorRenderMode"});
    // This id merely begins with "TwinColor". Its row has a remembered mode and expects no change
    // whatever, so a comparison by prefix would fail the test.
    listOf(L"Color")->push_back(XUL::DefaultListItem(L"$IDS_COLOR_TWIN;", L"TwinColorX"));
    struct Case {
        const wchar_t* item;
        const char* remembered;
        Texts changes;
    };
    // The first four rows alternate between two colours, so each pick is a real change and gets
    // recorded. The remembered mode goes out in the third row only, where the colour is
    // "TwinColor" and the mode is not empty; there it comes between the two colour features.
    const Case cases[] = {
        {L"TwinColor", "", {"Color=TwinColor", "ExplicitColor=TwinColor"}},
        {L"Black-White", "BlueAndBlack", {"Color=Black-White", "ExplicitColor=Black-White"}},
        {L"TwinColor",
         "BlueAndBlack",
         {"Color=TwinColor", "ColorRenderMode=BlueAndBlack", "ExplicitColor=TwinColor"}},
        {L"Black-White", "", {"Color=Black-White", "ExplicitColor=Black-White"}},
        {L"TwinColorX", "GreenAndBlack", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.item) + " remembering \"" + c.remembered + "\"");
        recorder.changes.clear();
        // The remembered mode is a plain member of the page, so the test sets it directly instead
        // of going through an earlier pick.
        basic().twinColorRenderMode = c.remembered;
        basic().onColorSelected(pick(L"Color", c.item));
        EXPECT_EQ(recorder.changes, c.changes);
    }
}

TEST_F(BasicHandlers, CopiesAndOrientationBecomeSettingsAsTheUserGaveThem) {
    SmartPtr<XUL::TextBox> copies = widget(L"NumberOfCopies");
    // The text reaches the setting unchanged. An emptied box gives an empty setting, not a 0 or
    // the previous count, which is why the empty text stands between two numbers.
    for (const wchar_t* text : {L"3", L"", L"12"}) {
        basic().onCopiesChanged(
            SmartPtr<XUL::TextChangeEventArg>(new XUL::TextChangeEventArg(copies, text, 0)));
        EXPECT_EQ(modelValue("NumberOfCopies"), narrow(text));
    }
    // A button's id is also the value of the setting. The button is passed without being checked
    // first, so the value has to come from the event's sender.
    for (const wchar_t* id : {L"Landscape", L"Portrait"}) {
        SmartPtr<XUL::Toggle> radio = widget(id);
        basic().onOrientationToggled(EventArg<XUL::Toggle>(radio));
        EXPECT_EQ(modelValue("Orientation"), narrow(id));
    }
}

TEST_F(BasicHandlers, TheOrientationButtonsFollowTheSetting) {
    SmartPtr<XUL::Toggle> portrait = widget(L"Portrait");
    SmartPtr<XUL::Toggle> landscape = widget(L"Landscape");
    // The reversed orientations share the button of the plain ones, and an empty value counts as
    // landscape. Each value flips the pair that the one before left, so a handler that does
    // nothing cannot pass.
    for (auto [value, isPortrait] :
         {std::pair{"Landscape", false}, std::pair{"ReversePortrait", true},
          std::pair{"ReverseLandscape", false}, std::pair{"Portrait", true}, std::pair{"", false}}) {
        ModelSelectionChange change = selection("Orientation", value);
        basic().onOrientationChanged(change);
        EXPECT_EQ(portrait->isChecked(), isPortrait) << value;
        EXPECT_EQ(landscape->isChecked(), !isPortrait) << value;
    }
}

TEST_F(BasicHandlers, TheCopiesRangeFollowsTheLargestCount) {
    SmartPtr<XUL::IntegerTextBox> box = widget(L"NumberOfCopies");
    SmartPtr<XUL::Label> label = widget(L"MaxNumberOfCopies");
    ASSERT_TRUE(box && label);
    struct Case {
        const char* value;
        bool modified;
        int min, max;                 // the box's range before
        int wantMin, wantMax, length; // after
        const wchar_t* label;
    };
    // "_999" sets 1 to 999 whether or not the modified flag is on. "_9999" sets 1 to 9999 without
    // the flag; with it, a range such as 2 to 20000 is kept, and just the unset 0 to 0 is
    // replaced. An unknown value like "_99" leaves range, length and label alone.
    const Case cases[] = {
        {"_999", false, 1, 5000, 1, 999, 3, L"$IDS_NUM_OF_COPIES999;"},
        {"_999", true, 1, 5000, 1, 999, 3, L"$IDS_NUM_OF_COPIES999;"},
        {"_9999", true, 2, 20000, 2, 20000, 4, L"$IDS_NUM_OF_COPIES9999;"},
        {"_9999", true, 0, 0, 1, 9999, 4, L"$IDS_NUM_OF_COPIES9999;"},
        {"_9999", false, 2, 20000, 1, 9999, 4, L"$IDS_NUM_OF_COPIES9999;"},
        {"_99", true, 2, 20000, 2, 20000, 7, L"(before)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + (c.modified ? " modified" : ""));
        host->getConfig()["orvelle.pdc.modified"] = c.modified ? "true" : "false";
        // Range, length and label are reset for each row. No handled value leads to a length of 7
        // or the label "(before)", so finding them afterwards means that the handler touched
        // nothing.
        box->setMinMax(c.min, c.max);
        box->setMaxLen(7);
        label->setLabel(L"(before)");
        ModelSelectionChange change = selection("MaxNumCopies", c.value);
        basic().onMaxNumCopiesChanged(change);
        EXPECT_EQ(box->getMin(), c.wantMin);
        EXPECT_EQ(box->getMax(), c.wantMax);
        EXPECT_EQ(box->getMaxLen(), static_cast<uint64_t>(c.length));
        EXPECT_EQ(label->getLabel(), c.label);
    }
}

TEST_F(BasicHandlers, TheTonerAndColourGroupsShowAsTheirFeaturesSay) {
    // For "GalwynModel" only "False" hides the toner group, while an empty value shows it. For
    // "ColorGroup" only "On" shows the colour group, so "Maybe" counts as off. The details go away
    // just for "On" together with the model number "ZVQ"; with "Maybe" and "ZVQ" they stay.
    struct Case {
        const char* feature;
        const char* value;
        const char* modelNumber;
        bool toner, colour, details;
    };
    // Each row starts from the visibility the row before left.
    const Case cases[] = {
        {"GalwynModel", "False", "", false, true, true}, {"GalwynModel", "", "", true, true, true},
        {"GalwynModel", "False", "", false, true, true}, {"GalwynModel", "True", "", true, true, true},
        {"ColorGroup", "Off", "", true, false, true},    {"ColorGroup", "Maybe", "ZVQ", true, false, true},
        {"ColorGroup", "On", "ZVQ", true, true, false},  {"ColorGroup", "On", "Other", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.feature) + "=" + c.value + " " + c.modelNumber);
        // The number is written in every row, even an empty one, so that "ZVQ" does not carry over
        // into the next.
        modelValues()["ModelNumber"] = c.modelNumber;
        ModelSelectionChange change = selection(c.feature, c.value);
        if (std::string(c.feature) == "GalwynModel")
            basic().onGalwynModelChanged(change);
        else
            basic().onColorGroupChanged(change);
        // All three groups are checked whichever handler ran, which also shows that neither
        // handler disturbs the other's group.
        EXPECT_EQ(widget(L"TonerGroup")->isVisible(), c.toner);
        EXPECT_EQ(widget(L"ColorGroup")->isVisible(), c.colour);
        EXPECT_EQ(widget(L"ColourDetailsBox")->isVisible(), c.details);
    }
}

// The value the printer had when the page was first shown goes back on Cancel; one it did not
// have is deleted; a refused write is logged at the warning level.
TEST_F(BasicHandlers, CancelPutsRulesBasedPrintingsBackAsThePrinterHadIt) {
    // The handler is called directly with the root panel as sender, so the sheet itself stays open
    // and the next row can run.
    const auto cancel = [&] {
        basic().onSheetCancelled(EventArg<XUL::TabPanel>(SmartPtr<XUL::TabPanel>(host->getGUI()->getRoot())));
    };
    struct Case {
        std::optional<std::vector<std::wstring>> before;
        bool refuse;
        std::optional<std::vector<std::wstring>> after;
        bool warned;
    };
    const std::vector<std::wstring> rules = {L"a", L"b"};
    // In the last row the write on Cancel is refused, so the printer keeps the "x" that was
    // written while the sheet was open, and the log must mention the value's name.
    const Case cases[] = {
        {rules, false, rules, false},
        {std::nullopt, false, std::nullopt, false},
        {rules, true, std::vector<std::wstring>{L"x"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before ? "present" : "absent") + (c.refuse ? ", refused" : ""));
        // The printer is prepared before the host runs again, because the page remembers the value
        // at its first show. The run in SetUp came too early for this row's value.
        PrinterRegistry::remove(Printer(L"Office"), L"RulesBasedPrintings");
        if (c.before)
            PrinterRegistry(L"Office", L"RulesBasedPrintings").setValue(*c.before);
        runHost("DocProp");
        // What the sheet wrote while it was open, and a second show, which reads nothing again.
        PrinterRegistry(L"Office", L"RulesBasedPrintings").setValue(std::vector<std::wstring>{L"x"});
        // If this second show read the printer again, the page would remember "x", and the first
        // two rows would end with "x" instead of the rules or no value.
        SmartPtr<XUL::TabPanel> panel = host->getGUI()->getRoot();
        panel->shown.emit(EventArg<XUL::Visible>(SmartPtr<XUL::Visible>(panel)));
        log->clear();
        // The refusal is set up only after the test's own writes have gone through, so it meets
        // the handler's write alone.
        if (c.refuse)
            Sp::failCall("SetPrinterDataW", ERROR_ACCESS_DENIED, -1);
        cancel();
        // Failures are cleared before the value is read back, so the check does not run under the
        // refusal.
        Sp::clearFailures();
        EXPECT_EQ(rulesValue(), c.after);
        EXPECT_EQ(log->text().find("RulesBasedPrintings") != std::string::npos, c.warned) << log->text();
    }
}

} // namespace

namespace {

// The package's rules as the Basic page relies on them: twin colour takes the larger copies limit
// away, toner save takes green and black away, and both come back.
TEST_F(BasicHandlers, TheRulesSettleTheColourConflicts) {
    // Here the changes go through the model, so the package's rules take part, unlike in the tests
    // that call a handler directly.
    Model& model = *host->model();
    change("Color", "TwinColor");
    EXPECT_EQ(modelValue("MaxNumCopies"), "_999");
    EXPECT_FALSE(model.getEnabled("MaxNumCopies", "_9999"));
    change("Color", "Black-White");
    EXPECT_TRUE(model.getEnabled("MaxNumCopies", "_9999"));
    // The mode that toner save forbids is chosen first. This shows the rule both disabling the
    // option and moving the selection away from it, to "RedAndBlack".
    change("ColorRenderMode", "GreenAndBlack");
    change("TonerMode", "Save");
    EXPECT_FALSE(model.getEnabled("ColorRenderMode", "GreenAndBlack"));
    EXPECT_EQ(modelValue("ColorRenderMode"), "RedAndBlack");
    change("TonerMode", "Normal");
    // Leaving toner save makes the option available again. Whether it is also selected again is
    // not checked.
    EXPECT_TRUE(model.getEnabled("ColorRenderMode", "GreenAndBlack"));
}

} // namespace
