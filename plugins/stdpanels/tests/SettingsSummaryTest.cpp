// The settings summary on the Win32 peers: the label table it is built from, and the rows of the
// base package's document as scenario tables of model values: the job types, lengths and custom
// papers, booklets, the sections that lose their heading, the codes, and documents that break the
// pairing rules.
#include "tests/fixture/SubDialogFixture.h"

#include "commonleftbox/DlgPrintJobSettings.h"
#include "core/PrinterRegistry.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Spooler.h"
#include "sdk/tests/support/TimeZone.h"
#include "services/Archive.h"
#include "ui/components/containers/Panel.h"
#include "ui/components/statics/Label.h"

#include <gtest/gtest.h>

#include <map>
#include <cstdio>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

// Windows language ids. The region settles what "RegionUnit" means for a custom paper: in the
// table below the same size reads in millimetres under the German id and in inches under the
// American one.
const uint16_t kUnitedStates = 0x0409;
const uint16_t kGermany = 0x0407;

// What a row of the summary shows: its name label's text and its value label's, or that it is
// hidden.
struct Row {
    // False by default, so a default-made Row equals kHidden. That is also what operator[] on a
    // map of rows gives for an id that is not in it.
    bool shown = false;
    std::wstring name;
    std::wstring value;
    // Compares all three members, so two hidden rows with different texts would differ. For that
    // reason summary() replaces a hidden row by kHidden before it stores it.
    bool operator==(const Row&) const = default;
};
// GoogleTest prints a Row through this operator when an expectation fails; without it the message
// would show raw bytes instead of the texts.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << (row.shown ? "shown " : "hidden ") << narrow(row.name) << " | " << narrow(row.value);
}
// Takes the value first and the name second, the reverse of the members' order. The name may be
// left out because rowsOf() clears it unless it is called with `named`.
Row shown(const std::wstring& value, const std::wstring& name = L"") {
    return {true, name, value};
}
// The one form of a hidden row: no name and no value, whatever text its labels still hold.
const Row kHidden{};

using Values = std::map<std::string, std::string>;

// Shows the real dialog over model values and turns its labels into rows that can be compared.
// summary() runs the dialog and reads it, rowsOf() narrows the result to some ids, and
// useDocument() swaps the document beforehand. Model values stay from one call to the next within
// a test, so a later case sees what an earlier one set.
class SettingsSummary : public QvTesting::SubDialogFixture {
protected:
    // Several tests set the system language through static calls, which outlive the fixture
    // object; the reset keeps their region out of the tests that follow.
    void TearDown() override {
        QvPlatform::Locale::reset();
        SubDialogFixture::TearDown();
    }

    // Shows the summary over these model values and reads every labelled child of its panel:
    // rows by id (a name that the document gives is left out of `name` unless it changed).
    std::map<std::string, Row> summary(const Values& values) {
        // Adds or overwrites values but removes none. A case that depends on a value being absent
        // has to remove it itself, as the test of the codes does.
        for (const auto& [name, value] : values)
            modelValues()[name] = value;
        SmartPtr<DlgPrintJobSettings> dialog(new DlgPrintJobSettings(*host, owner));
        std::map<std::string, Row> rows;
        // The labels are read in the first step, while the dialog is open; OK then closes it and
        // lets run() return. `rows` is filled by reference from inside the step.
        run(*dialog,
            {check([&] {
                 SmartPtr<XUL::Panel> panel = dialogGUI(L"dlg_settings")->findComponent(L"dlg_settings_main");
                 // The children are one flat list in document order, not a list of pairs: a name
                 // label, then its value label, then the next name.
                 const std::vector<SmartPtr<XUL::Visible>>& children = panel->getChildren();
                 for (size_t i = 0; i < children.size(); ++i) {
                     SmartPtr<XUL::Label> label = children[i];
                     // Passes over children that are no labels, for which the pointer is null, and
                     // labels without an id, such as the value labels written as <label/> in the
                     // documents below.
                     if (!label || label->getId().empty())
                         continue;
                     // The value label is taken to be the next child, whatever its index, so a
                     // child out of step does not shift the later pairs. The bound check covers a
                     // name label that ends the list; it reads with an empty value, as does one
                     // followed by something other than a label.
                     SmartPtr<XUL::Label> partner =
                         i + 1 < children.size() ? SmartPtr<XUL::Label>(children[i + 1]) : nullptr;
                     Row row{label->isVisible(), label->getLabel(), partner ? partner->getLabel() : L""};
                     // Whether a row shows is judged by its name label alone. Texts left in a
                     // hidden row are dropped, so a test need not know them.
                     rows[narrow(label->getId())] = row.shown ? row : kHidden;
                 }
             }),
             pressOK(L"dlg_settings")});
        return rows;
    }
    // The same, keeping only the value texts of the rows asked for (the name when `named`).
    std::map<std::string, Row> rowsOf(const Values& values, const std::vector<std::string>& ids,
                                      bool named = false) {
        std::map<std::string, Row> all = summary(values), out;
        for (const std::string& id : ids) {
            // An id missing from the document gets the name "(no row)", so that it is not equal to
            // kHidden. A mistyped id or a row lost from the document then fails a test that
            // expects the row to be hidden.
            Row row = all.count(id) ? all[id] : Row{false, L"(no row)", L""};
            // Clears the name of shown rows only: kHidden has none to clear, and "(no row)" has to
            // survive to tell a missing row from a hidden one.
            if (!named && row.shown)
                row.name.clear();
            out[id] = row;
        }
        return out;
    }
    // A summary document of the test's in place of the base package's, on a new host.
    void useDocument(const std::string& settings) {
        // The document has to be in the package before setUp() makes the new host, which is to
        // show it. The old owner belongs to the previous host's toolkit, so it is let go first and
        // made again from the new one.
        QvTesting::writeToPackage(kPackage, {{"dlg_settings.xul", settings.c_str()}});
        owner = nullptr;
        setUp();
        owner = new XUL::GUI(host->getToolkit(), L"owner", nullptr);
    }
};

// ---- The label table ----------------------------------------------------------------------------

TEST_F(SettingsSummary, TheLabelTableHoldsItsFeaturesWithEitherPaperTypeArm) {
    // The exact text "True" selects the larger arm; "true", "False" and an absent value all give
    // the smaller one. The arms differ by 626 - 621 = 5 entries. The next test finds UserType10 in
    // the larger arm and no UserType6 in the smaller.
    const struct {
        const char* cvn;
        size_t entries;
    } arms[] = {{"True", 626}, {"False", 621}, {"true", 621}, {nullptr, 621}};
    // A null entry stands for a value that is not in the model at all, hence the removal: an
    // earlier case has already set one.
    for (const auto& arm : arms) {
        SCOPED_TRACE(arm.cvn ? arm.cvn : "(absent)");
        if (arm.cvn)
            modelValues()["CvNModel"] = arm.cvn;
        else
            modelValues().remove("CvNModel");
        SmartPtr<DlgPrintJobSettings> dialog(new DlgPrintJobSettings(*host, owner));
        dialog->buildLabelTable();
        const PropertyManager& tree = dialog->getLabelTree();
        size_t entries = 0;
        // Adds up the options of the features. The number of features is the same in both arms,
        // since the choice changes the options within a feature and adds or drops no feature.
        for (const auto& [feature, options] : tree)
            entries += options.size();
        EXPECT_EQ(tree.size(), 149u);
        EXPECT_EQ(entries, arm.entries);
    }
}

// Looks up single entries under both arms. Texts of the form "$IDS_...;" are references to string
// ids, compared here as they stand in the table, before any translation.
TEST_F(SettingsSummary, TheLabelTableEdgeCases) {
    modelValues()["CvNModel"] = "True";
    modelValues()["UserType3"] = "Letterhead stock";
    SmartPtr<DlgPrintJobSettings> dialog(new DlgPrintJobSettings(*host, owner));
    dialog->buildLabelTable();
    auto text = [&](const char* feature, const char* key) {
        // Asks exists() before reading, so that a missing option comes back as "(none)" and cannot
        // be mistaken for one with an empty text.
        const Property& options = dialog->getLabelTree()[feature];
        return options.exists(key) ? settingText(options[key]) : std::string("(none)");
    };
    // With CvNModel "True" the paper types take ids ending in _WGT, while the insert papers keep
    // the plain ones. UserType3 shows the text the model gives it; UserType1, which this test
    // leaves alone, falls back to its id. Both reversed orientations share the label of the plain
    // direction.
    const struct {
        const char* feature;
        const char* key;
        const char* text;
    } cases[] = {
        {"PaperType", "UserType3", "Letterhead stock"},
        {"PaperType", "UserType1", "$IDS_CMBPTC_USERTYPE1_WGT;"},
        {"PaperType", "UserType10", "$IDS_CMBPTC_USERTYPE10_WGT;"},
        {"PaperType", "Plain", "$IDS_INR_CMBPT_PLAIN_WGT;"},
        {"PaperType", "Thick2Back", "$IDS_THICK2_BACK_WGT;"},
        {"InsertPaperType", "Plain", "$IDS_INR_CMBPT_PLAIN;"},
        {"InsertPaperType", "Thick", "(none)"},
        {"InsertPaperType", "Thick1", "$IDS_CMBPTC_THICK1;"},
        {"Orientation", "ReversePortrait", "$IDS_SETTING_PORTRAIT;"},
        {"Orientation", "ReverseLandscape", "$IDS_SETTING_LANDSCAPE;"},
        {"Nin1", "_16in1", "16"},
        {"BlankPadding", "BlankPadding", "    "},
        {"Color", "Color", "$IDS_CMBCLR_COLOR;"},
        {"Staple", "Staple", "$IDS_SETTINGS_STAPLE;"},
        {"PortConnection", "WSD", "WSD"},
        {"GutterPosition", "GutterPosition", "(none)"},
        {"FrontCoverPaperSource", "Manual", "$IDS_LD_MANUAL_SELECT_TITLE;"},
        {"PrintPaperSize", "Custom", "$IDS_ST_CUST_PSIZE;"},
        {"OriginalPaperSize", "EnvelopeDL", "$IDS_CMBPS_ENV_DL;"},
        {"PaperSize", "ROC16KR", "$IDS_CMBPS_CONFIG_16K_R;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(c.feature, c.key), c.text) << c.feature << "/" << c.key;

    // Built afresh at each display: a changed user type shows its new text.
    modelValues()["UserType2"] = "Coloured";
    dialog->buildLabelTable();
    EXPECT_EQ(text("PaperType", "UserType2"), "Coloured");

    modelValues()["CvNModel"] = "False";
    // The other arm, on a dialog of its own: the user types lose the _WGT ending, and UserType6 is
    // no longer an option.
    SmartPtr<DlgPrintJobSettings> plain(new DlgPrintJobSettings(*host, owner));
    plain->buildLabelTable();
    EXPECT_EQ(settingText(plain->getLabelTree()["PaperType"]["UserType5"]), "$IDS_CMBPTC_USERTYPE5;");
    EXPECT_FALSE(plain->getLabelTree()["PaperType"].exists("UserType6"));
}

// ---- Job types ---------------------------------------------------------------------------------

TEST_F(SettingsSummary, OnlyTheRowsOfTheJobsTypeShowWithTheirCaptions) {
    // Each case lists all ten ids, so a row that shows when it should not fails as surely as one
    // that is missing.
    const std::vector<std::string> ids = {"Normal",         "Private",         "Hold",    "Proof",
                                          "Scheduled",      "Stowage",         "Overlay", "Anywhere",
                                          "stowageBoxName", "stowageBoxFolder"};
    // These rows have a caption and an empty value: the job type is told by the name label alone.
    const Row hold = shown(L"", L"$IDS_ST_HLDP;"), proof = shown(L"", L"$IDS_ST_PROP;");
    // The second and third cases differ in MultiPrintJobStowage alone. With "false" the box name
    // and folder stay hidden although the model holds both; with "true" they show, each value led
    // by a colon, as in ":Sales".
    const struct {
        const char* name;
        Values values;
        std::map<std::string, Row> expected;
    } cases[] = {
        {"private",
         {{"PrintJob", "Private"}},
         {{"Normal", kHidden},
          {"Private", shown(L"", L"$IDS_ST_PRP;")},
          {"Hold", kHidden},
          {"Proof", kHidden},
          {"Scheduled", kHidden},
          {"Stowage", kHidden},
          {"Overlay", kHidden},
          {"Anywhere", kHidden},
          {"stowageBoxName", kHidden},
          {"stowageBoxFolder", kHidden}}},
        {"multiple: proof and hold, no filing",
         {{"PrintJob", "Multiple"},
          {"MultiPrintJobType", "ProofHoldPrint"},
          {"MultiPrintJobStowage", "false"},
          {"stowageBoxName", "Sales"},
          {"stowageBoxFolder", "Q4"}},
         {{"Normal", kHidden},
          {"Private", kHidden},
          {"Hold", hold},
          {"Proof", proof},
          {"Scheduled", kHidden},
          {"Stowage", kHidden},
          {"Overlay", kHidden},
          {"Anywhere", kHidden},
          {"stowageBoxName", kHidden},
          {"stowageBoxFolder", kHidden}}},
        {"multiple: proof and hold, filed",
         {{"PrintJob", "Multiple"},
          {"MultiPrintJobType", "ProofHoldPrint"},
          {"MultiPrintJobStowage", "true"},
          {"stowageBoxName", "Sales"},
          {"stowageBoxFolder", "Q4"}},
         {{"Normal", kHidden},
          {"Private", kHidden},
          {"Hold", hold},
          {"Proof", proof},
          {"Scheduled", kHidden},
          {"Stowage", shown(L"", L"$IDS_ST_SB;")},
          {"Overlay", kHidden},
          {"Anywhere", kHidden},
          {"stowageBoxName", shown(L":Sales", L"$IDS_SUM_STOWAGEBOXNAME;")},
          {"stowageBoxFolder", shown(L":Q4", L"$IDS_SUM_STOWAGEBOXFOLDER;")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Asks for the names too, because the captions are part of what is tested here.
        std::map<std::string, Row> rows = rowsOf(c.values, ids, true);
        for (const auto& [id, row] : c.expected)
            EXPECT_EQ(rows[id], row) << id;
    }
}

// The date reads day/month/year without padding, so 5/3/2025 is the fifth of March. Hours above 12
// lose 12: 14:07 becomes 2:07 PM. Noon stays 12:30 PM, and the first hour of the day reads 0:05
// AM, not 12:05. The second zone is one hour ahead of UTC on that date, which turns 14:07 into
// 3:07 PM.
TEST_F(SettingsSummary, AScheduledPartShowsItsTimeOnATwelveHourDialInTheLocalZone) {
    // 2025-03-05 14:07 and 00:05 UTC, and 12:30 UTC.
    const struct {
        const char* zone;
        const char* seconds;
        const wchar_t* text;
    } cases[] = {
        {QvTesting::kUtcZone, "1741183620", L":5/3/2025 2:07 PM"},
        {QvTesting::kDaylightZone, "1741183620", L":5/3/2025 3:07 PM"},
        {QvTesting::kUtcZone, "1741133100", L":5/3/2025 0:05 AM"},
        {QvTesting::kDaylightZone, "1741133100", L":5/3/2025 1:05 AM"},
        {QvTesting::kUtcZone, "1741177800", L":5/3/2025 12:30 PM"},
        // Neither "0" nor a count of seconds: the text as it stands.
        {QvTesting::kUtcZone, "tomorrow", L":tomorrow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.seconds);
        // Has to stand before the summary is built, since the seconds are turned into local time
        // while the dialog is prepared. It lasts for one turn of the loop.
        QvTesting::ScopedTimeZone zone(c.zone);
        std::map<std::string, Row> rows = rowsOf({{"PrintJob", "Multiple"},
                                                  {"MultiPrintJobType", "SchedulePrint"},
                                                  {"SchedulePrintDateTime", c.seconds}},
                                                 {"Scheduled"});
        EXPECT_EQ(rows["Scheduled"], shown(c.text));
    }
    // "0" is now.
    std::map<std::string, Row> rows =
        rowsOf({{"PrintJob", "Scheduled"}, {"SchedulePrintDateTime", "0"}}, {"Scheduled"});
    // The current time is not known to the test, so only the form is checked: six fields, an hour
    // from 0 to 12 and AM or PM. Hour and minute start at -1 because 0 is a valid reading; `half`
    // has room for two letters and the closing null.
    int day = 0, month = 0, year = 0, hour = -1, minute = -1;
    char half[3] = {};
    EXPECT_EQ(std::sscanf(narrow(rows["Scheduled"].value).c_str(), ":%d/%d/%d %d:%d %2s", &day, &month, &year,
                          &hour, &minute, half),
              6)
        << rows["Scheduled"];
    EXPECT_TRUE(hour >= 0 && hour <= 12 && (std::string(half) == "AM" || std::string(half) == "PM"))
        << rows["Scheduled"];
}

// ---- Lengths and papers ------------------------------------------------------------------------

TEST_F(SettingsSummary, ACustomPaperReadsInItsUnitAndThePrintersListOverridesIt) {
    // Sizes are held in thousandths of a millimetre: 100000 is 100.0 mm, or 100000 / 25400 = 3.94
    // inch. Millimetres show one decimal and inches two.
    const Values label = {{"PrintPaperSize", "Custom"},
                          {"CustomPrintPaperSize", "Label"},
                          {"CustomPrintPaperSizeWidth", "100000"},
                          {"CustomPrintPaperSizeHeight", "150000"}};
    // The printer's list is flat, a paper name followed by its unit. A paper found there takes the
    // listed unit over CusPapSizUnit. When a name occurs twice the later entry wins: Label with
    // inch and then mm reads in millimetres, although the model asks for inches.
    const struct {
        uint16_t region;
        const char* unit;
        std::vector<std::wstring> customPapers;
        const wchar_t* text;
    } cases[] = {
        {kGermany, "mm", {}, L":Label (100.0 x 150.0mm)"},
        {kGermany, "inch", {}, L":Label (3.94 x 5.91inch)"},
        {kGermany, "RegionUnit", {}, L":Label (100.0 x 150.0mm)"},
        {kUnitedStates, "RegionUnit", {}, L":Label (3.94 x 5.91inch)"},
        {kGermany, "mm", {L"Other", L"inch", L"Label", L"inch"}, L":Label (3.94 x 5.91inch)"},
        {kUnitedStates, "inch", {L"Label", L"inch", L"Label", L"mm"}, L":Label (100.0 x 150.0mm)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.customPapers.size()));
        QvPlatform::Locale::setSystemLangId(c.region);
        // Written in every case, also when empty, so that the list of an earlier case does not
        // carry over to the next.
        PrinterRegistry(L"Office", L"CustomPapers").setValue(c.customPapers);
        Values values = label;
        values["CusPapSizUnit"] = c.unit;
        EXPECT_EQ(rowsOf(values, {"PrintPaperSize"})["PrintPaperSize"], shown(c.text));
    }
}

TEST_F(SettingsSummary, TheCustomPaperListIsReadOncePerDisplayAndAPrinterThatWillNotOpenKeepsTheUnit) {
    Values values = {{"PrintPaperSize", "Custom"},
                     {"OriginalPaperSize", "Custom"},
                     {"CustomPrintPaperSize", "Label"},
                     {"CustomPrintPaperSizeWidth", "100000"},
                     {"CustomPrintPaperSizeHeight", "150000"},
                     {"CustomOriginalPaperSize", "Card"},
                     {"CustomOriginalPaperSizeWidth", "50800"},
                     {"CustomOriginalPaperSizeHeight", "25400"},
                     {"CusPapSizUnit", "mm"}};
    // Only Card is in the list. It reads in inches, 50800 / 25400 = 2.00 by 25400 / 25400 = 1.00,
    // while Label, which is not listed, keeps the model's millimetres.
    PrinterRegistry(L"Office", L"CustomPapers").setValue(std::vector<std::wstring>{L"Card", L"inch"});
    host->getEnabledPlugins(); // the host reads its printer's plug-in list once, on first use
    // Cleared after the list is written and the plug-ins are read, so that the count below covers
    // the display of the summary alone.
    QvPlatform::Spooler::clearCalls();
    std::map<std::string, Row> rows = rowsOf(values, {"PrintPaperSize", "OriginalPaperSize"});
    EXPECT_EQ(rows["OriginalPaperSize"], shown(L":Card (2.00 x 1.00inch)"));
    EXPECT_EQ(rows["PrintPaperSize"], shown(L":Label (100.0 x 150.0mm)"));
    EXPECT_EQ(QvPlatform::Spooler::callsOf("OpenPrinterW").size(), 1u) << "two custom papers, one open";

    // With the printer refusing to open, the list cannot be read and Card falls back to the
    // model's unit: 50800 reads as 50.8 mm. It also shows that the inches found by the display
    // before are not remembered.
    QvPlatform::Spooler::failCall("OpenPrinterW", ERROR_ACCESS_DENIED, -1, L"Office");
    rows = rowsOf(values, {"OriginalPaperSize"});
    QvPlatform::Spooler::clearFailures();
    EXPECT_EQ(rows["OriginalPaperSize"], shown(L":Card (50.8 x 25.4mm)"));
}

// The centre margin of 20000 would be 20.00 mm but is held to 16.90 on this paper, while the outer
// margin keeps its 20.00. In inches no cap applies: 20000 / 25400 = 0.79, and even 800000 reads as
// 31.50. BookletCenterMarginUnit sets the unit of both margins.
TEST_F(SettingsSummary, BookletRowsShowTheOutputSizeAndMarginsCappedInMillimetresOnly) {
    const std::vector<std::string> ids = {"BookletPaperSize", "BookletCenterMarginValue",
                                          "BookletOuterMarginValue", "BookletNoCenterMargin",
                                          "BookletStaple"};
    // "Original" as print size makes the output follow OriginalPaperSize, hence the Legal13 label.
    // The later cases name the print size directly; Tabloid gets the same label as A4.
    const Values booklet = {{"_2SidePrinting", "Booklet"},
                            {"BookletCenterMarginValue", "20000"},
                            {"BookletOuterMarginValue", "20000"},
                            {"BookletCenterMarginUnit", "MM"},
                            {"PrintPaperSize", "Original"},
                            {"OriginalPaperSize", "Legal13"},
                            {"BookletCenterMargin", "BookletCenterMargin"},
                            {"Staple", "Saddle"}};
    EXPECT_EQ(rowsOf(booklet, ids),
              (std::map<std::string, Row>{{"BookletPaperSize", shown(L":$IDS_CMBCOPSZ_H13LGON13LG;")},
                                          {"BookletCenterMarginValue", shown(L":16.90 mm")},
                                          {"BookletOuterMarginValue", shown(L":20.00 mm")},
                                          {"BookletNoCenterMargin", shown(L":$IDS_ON;")},
                                          {"BookletStaple", shown(L":$IDS_ON;")}}));
    const struct {
        Values values;
        const char* id;
        Row row;
    } cases[] = {
        {{{"BookletCenterMarginUnit", "INCH"}}, "BookletCenterMarginValue", shown(L":0.79 inch")},
        {{{"BookletCenterMarginUnit", "INCH"}, {"BookletOuterMarginValue", "800000"}},
         "BookletOuterMarginValue",
         shown(L":31.50 inch")},
        // A margin that is no decimal integer reads as 0.
        {{{"BookletCenterMarginValue", "wide"}}, "BookletCenterMarginValue", shown(L":0.00 mm")},
        {{{"PrintPaperSize", "A4"}}, "BookletPaperSize", shown(L":$IDS_CMBCOPSZ_A5ONA4;")},
        {{{"PrintPaperSize", "Tabloid"}}, "BookletPaperSize", shown(L":$IDS_CMBCOPSZ_A5ONA4;")},
        {{{"Staple", "UL"}}, "BookletStaple", kHidden},
        {{{"_2SidePrinting", "LongEdge"}}, "BookletPaperSize", kHidden},
    };
    for (const auto& c : cases) {
        // Starts from the full set, so that whatever the previous case changed in the model is
        // written back before this one is shown.
        Values values = booklet;
        for (const auto& [name, value] : c.values)
            values[name] = value;
        EXPECT_EQ(rowsOf(values, {c.id})[c.id], c.row) << c.id << " " << c.values.begin()->second;
    }
}

TEST_F(SettingsSummary, MarginRowsShowZeroSidesAndGutterAndShiftFollowTheirValuesAndThePoster) {
    QvPlatform::Locale::setSystemLangId(kGermany);
    const std::vector<std::string> ids = {
        "CustomMargin", "CustomMarginLeft", "CustomMarginTop",      "Gutter",
        "GutterOffset", "ImageShift",       "ImageShiftHorizontal", "ImageShiftVertical"};
    // A zero is treated differently by row: a custom margin of 0 shows as 0.0 mm, while an image
    // shift of 0 hides its row. The ImageShift heading stays as long as one direction has a value,
    // here the vertical one with 3000, or 3.0 mm.
    const Values margins = {{"CustomMargin", "CustomMargin"}, {"CustomMarginUnit", "MM"},
                            {"CustomMarginLeft", "0"},        {"CustomMarginTop", "12700"},
                            {"GutterOffset", "5000"},         {"ImageShiftHorizontal", "0"},
                            {"ImageShiftVertical", "3000"},   {"PosterPrint", "None"}};
    EXPECT_EQ(rowsOf(margins, ids), (std::map<std::string, Row>{{"CustomMargin", shown(L"")},
                                                                {"CustomMarginLeft", shown(L":0.0 mm")},
                                                                {"CustomMarginTop", shown(L":12.7 mm")},
                                                                {"Gutter", shown(L"")},
                                                                {"GutterOffset", shown(L":5.0 mm")},
                                                                {"ImageShift", shown(L"")},
                                                                {"ImageShiftHorizontal", kHidden},
                                                                {"ImageShiftVertical", shown(L":3.0 mm")}}));
    Values noGutter = margins;
    // A gutter of 0 hides its heading along with the value; the image shift does not depend on it
    // and stays.
    noGutter["GutterOffset"] = "0";
    std::map<std::string, Row> rows = rowsOf(noGutter, ids);
    EXPECT_EQ(rows["Gutter"], kHidden);
    EXPECT_EQ(rows["GutterOffset"], kHidden);
    EXPECT_EQ(rows["ImageShift"], shown(L""));

    // Copied from `margins`, so the gutter is back at 5000: the rows are hidden by the poster and
    // not by a zero. The custom margins themselves still show.
    Values poster = margins;
    poster["PosterPrint"] = "_2x2";
    rows = rowsOf(poster, ids);
    for (const char* id : {"Gutter", "GutterOffset", "ImageShift", "ImageShiftVertical"})
        EXPECT_EQ(rows[id], kHidden) << id;
    EXPECT_EQ(rows["CustomMarginTop"], shown(L":12.7 mm"));

    Values none = margins;
    // Switching the custom margin off hides the gutter and the shift as well, although their own
    // values are set and no poster is chosen.
    none["CustomMargin"] = "None";
    rows = rowsOf(none, ids);
    for (const std::string& id : ids)
        EXPECT_EQ(rows[id], kHidden) << id;
}

// ---- Sections, codes and the rest ---------------------------------------------------------------

TEST_F(SettingsSummary, ASectionWithoutShownRowsLosesItsHeadingExceptTheFirst) {
    // Nothing of the job section (a multiple job of no kind) nor of the finishing section
    // applies: the first section keeps its heading all the same.
    const Values values = {{"PrintJob", "Multiple"}, {"MultiPrintJobType", ""}, {"CopyHandling", ""},
                           {"Staple", "None"},       {"HolePunch", "None"},     {"Folding", "Unused"},
                           {"DepartmentCode", "-1"}, {"ProjectCode", "-1"},     {"JobSNMPCommunication", ""},
                           {"NickName", ""}};
    // Reads all rows at once, since the headings and the rows beneath them have to come from the
    // same display.
    std::map<std::string, Row> rows = summary(values);
    EXPECT_EQ(rows["section_Finishing"], kHidden);
    EXPECT_TRUE(rows["section_JobType"].shown);
    for (const char* row : {"Normal", "Scheduled", "Stowage", "DepartmentCode", "NickName"})
        EXPECT_EQ(rows[row], kHidden) << row;
    EXPECT_TRUE(rows["section_Paper"].shown);
    // The value is five spaces, one more than the four the label table holds for BlankPadding. The
    // name is the document's own single space, kept because summary() does not clear names.
    EXPECT_EQ(rows["section_BlankPadding"], shown(L"     ", L" ")) << "it closes the last section";
}

// The tested section comes second on purpose: the first keeps its heading in any case, so
// section_A with its Color row takes that place. section_BlankPadding closes section_B.
TEST_F(SettingsSummary, TheTemplateCopiesRowKeepsItsSectionsHeadingWhileHidden) {
    // A document whose second section holds that row alone.
    useDocument("<subdialog id=\"dlg_settings\" buttons=\"accept,cancel\" buttonlabelaccept=\"OK\" "
                "buttonlabelcancel=\"Cancel\"><grid id=\"dlg_settings_main\" "
                "columns=\"2\"><label id=\"section_A\" value=\"A\"/><label/><label id=\"Color\" value=\"C\"/>"
                "<label/><label id=\"section_B\" value=\"B\"/><label/><label id=\"templateNumberOfCopies\" "
                "value=\"T\"/><label/><label id=\"section_BlankPadding\" value=\" \"/><label/></grid>"
                "</subdialog>");
    // The heading stays for one combination of the three: copies checked and the dialog not shown.
    // The row itself is hidden in all of them, so the heading cannot be following the row.
    const struct {
        const char* check;
        const char* showDialog;
        bool heading;
    } cases[] = {{"True", "False", true}, {"False", "False", false}, {"True", "True", false}};
    for (const auto& c : cases) {
        std::map<std::string, Row> rows = summary({{"ChkNumberOfCopies", c.check},
                                                   {"OneTouchShowDlg", c.showDialog},
                                                   {"templateNumberOfCopies", "3"}});
        EXPECT_EQ(rows["templateNumberOfCopies"], kHidden) << "no onetouch plug-in";
        EXPECT_EQ(rows["section_B"].shown, c.heading) << c.check << " " << c.showDialog;
    }
}

// A code of -1 means that none is set and hides the row. A department code is masked when
// chk_deptmask is "True"; a project code shows only where CvNModel is "True"; and the model VYN
// has no SNMP row.
TEST_F(SettingsSummary, CodesCommunicationAndTheA3RotationRows) {
    const struct {
        const char* name;
        Values values;
        const char* id;
        Row row;
    } cases[] = {
        {"masked code",
         {{"DepartmentCode", "4711"}, {"chk_deptmask", "True"}},
         "DepartmentCode",
         shown(L":****")},
        {"clear code",
         {{"DepartmentCode", "4711"}, {"chk_deptmask", "False"}},
         "DepartmentCode",
         shown(L":4711")},
        {"no code", {{"DepartmentCode", "-1"}}, "DepartmentCode", kHidden},
        {"project code", {{"ProjectCode", "77"}, {"CvNModel", "True"}}, "ProjectCode", shown(L":77")},
        {"project code, CvN off", {{"ProjectCode", "77"}, {"CvNModel", "False"}}, "ProjectCode", kHidden},
        {"SNMP off",
         {{"JobSNMPCommunication", "None"}},
         "JobSNMPCommunication",
         shown(L":$IDS_SETTING_SNMPCOMM_OFF;")},
        {"SNMP off on VYN",
         {{"JobSNMPCommunication", "None"}, {"ModelNumber", "VYN"}},
         "JobSNMPCommunication",
         kHidden},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Model values outlast a case, so these are removed before the next: a CvNModel or mask
        // left from an earlier case would change what the row shows.
        for (const char* reset : {"DepartmentCode", "ProjectCode", "CvNModel", "ModelNumber", "chk_deptmask"})
            modelValues().remove(reset);
        EXPECT_EQ(rowsOf(c.values, {c.id})[c.id], c.row);
    }

    // The A3 rotation of the effects, named for the controller when the configuration says so.
    Qvist::PrinterRegistry(L"Office", L"Plugins")
        .setValue(std::vector<std::wstring>{L"basic", L"finishing", L"others", L"effect"});
    // The host reads the printer's plug-in list once, so the list that now includes "effect" needs
    // a new host, and the owner has to be made from that host's toolkit.
    setUp();
    owner = new XUL::GUI(host->getToolkit(), L"owner", nullptr);
    host->createPlugins();
    // Set on the new host's configuration before the summary is built. It changes the caption of
    // the row and not its value, which is why the names are asked for below.
    host->getConfig()["orvelle.A3LDRotate180.rotation"] = true;
    EXPECT_EQ(rowsOf({{"Rotate180ForA3LD", "Rotate180"}}, {"Rotate180ForA3LD"}, true)["Rotate180ForA3LD"],
              shown(L":$IDS_ON;", L"$IDS_EFFECT_ROTATE_180_A3_LD_CONTROLLER;"));
}

// The button breaks the rhythm of two: names stand at even positions before it and at odd ones
// after it. Color is still expected to find its own value label, so pairs have to be formed from
// each name label onward, not from fixed positions.
TEST_F(SettingsSummary, DocumentsThatBreakThePairingShowWithoutReadingPastTheirLabels) {
    // Ends in a name label; lists a password as a row; holds a child that is no label.
    useDocument(
        "<subdialog id=\"dlg_settings\" buttons=\"accept,cancel\" buttonlabelaccept=\"OK\" "
        "buttonlabelcancel=\"Cancel\"><grid id=\"dlg_settings_main\" "
        "columns=\"2\"><label id=\"section_A\" value=\"A\"/><label/><label id=\"PrivatePrintPassword\" "
        "value=\"P\"/><label/><button id=\"odd\" label=\"B\"/><label id=\"Color\" value=\"C\"/><label/>"
        "<label id=\"NumberOfCopies\" value=\"N\"/></grid></subdialog>");
    std::map<std::string, Row> rows =
        summary({{"PrivatePrintPassword", "4711"}, {"Color", "Auto"}, {"NumberOfCopies", "2"}});
    // The password is set in the model and listed in the document, and still the whole row is
    // hidden, not merely masked as a department code would be.
    EXPECT_EQ(rows["PrivatePrintPassword"], kHidden) << "a secret never shows its value";
    EXPECT_EQ(rows["Color"], shown(L":$IDS_CMBCLR_AUTO;", L"C"));
    EXPECT_EQ(rows["NumberOfCopies"], shown(L"", L"N")) << "left as it was: it has no value label";
}

} // namespace
