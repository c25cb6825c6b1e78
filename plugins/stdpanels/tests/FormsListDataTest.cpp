// The custom paper forms list: its papers.hex text both ways, its commit to the printer's forms
// database through the spooler, the rows' icons and size texts, the overwrite question and the
// selection as rows go.
#include "tests/fixture/SubDialogFixture.h"

#include "forms/Forms.h"
#include "paper/FormsListData.h"
#include "qvplatform/Spooler.h"
#include "testing/CaptureLogger.h"

#include <gtest/gtest.h>

using namespace Qvist;
namespace Win = QvPlatform::Windows;
namespace Spooler = QvPlatform::Spooler;

namespace {

using Names = std::vector<std::wstring>;

Names namesOf(const std::vector<Form>& forms) {
    Names names;
    for (const Form& form : forms)
        names.push_back(form.name);
    return names;
}

Names rowNames(const FormsListData& data) {
    return namesOf({data.rows.begin(), data.rows.end()});
}

// The events of a list as "content:index:type" and "selection:index".
class EventRecorder : public SignalTarget {
public:
    explicit EventRecorder(FormsListData& list) {
        list.onContentChange.connect(this, &EventRecorder::onContent);
        list.onSelectionChange.connect(this, &EventRecorder::onSelection);
    }
    void onContent(XUL::ListDataEventArg arg) {
        events.push_back("content:" + std::to_string(arg.index) + ":" + std::to_string(arg.type));
    }
    void onSelection(XUL::ListDataEventArg arg) {
        events.push_back("selection:" + std::to_string(arg.index));
    }
    std::vector<std::string> events;
};

class FormsList : public QvTesting::SubDialogFixture {
protected:
    SmartPtr<FormsListData> list(std::vector<Form> forms, bool withIcons = false) {
        return SmartPtr<FormsListData>(new FormsListData(host->getToolkit(), std::move(forms), withIcons));
    }
    // The printer holds A 100x100 and B 200x200; the rows are B 200x300 and C 50x50.
    SmartPtr<FormsListData> editedList() {
        addForm(L"A", 100000, 100000);
        addForm(L"B", 200000, 200000);
        SmartPtr<FormsListData> forms = list(getCustomForms(Printer(L"Office")));
        forms->removeAt(0);
        forms->appendForm(Form(L"C", 50000, 50000), nullptr, false, false);
        forms->rows[0].height = 300000;
        return forms;
    }
};

TEST(PapersHex, TheTextHoldsTheCountThenEachNameItsEndAndItsSize) {
    FormsListData list(nullptr, {Form(L"AB", 210000, 297000)}, false);
    EXPECT_EQ(list.toHexString(), "000000014100420000000003345000048828");
    EXPECT_EQ(FormsListData(nullptr, {}, false).toHexString(), "00000000");
}

TEST(PapersHex, ATextReadsBackAsRowsInMillimetresWithTheFirstSelected) {
    FormsListData list(nullptr, {Form(L"Old", 1, 2)}, false);
    list.selection = 5;
    ASSERT_TRUE(list.fromHexString("000000014100420000000003345000048828"));
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].name, L"AB");
    EXPECT_EQ(list.rows[0].width, 210000);
    EXPECT_EQ(list.rows[0].height, 297000);
    EXPECT_FALSE(list.rows[0].inInches);
    EXPECT_EQ(list.selectedIndex(), 0u);
    EXPECT_EQ(list.rows[0].getData(), (Names{L"AB", L"210.0 x 297.0 $IDS_ST_MM;"}));
    list.rows[0].inInches = true;
    EXPECT_EQ(list.rows[0].getData()[1], L"8.27 x 11.69 $IDS_ST_INCH;");

    // A unit with a zero low byte is no end of the name; only "0000" is.
    FormsListData wide(nullptr, {Form(L"\u6700x", 100000, 100000)}, false);
    ASSERT_TRUE(list.fromHexString(wide.toHexString()));
    EXPECT_EQ(rowNames(list), Names{L"\u6700x"});
}

TEST(PapersHex, ATextThatIsNoFormsListLeavesTheListAsItWas) {
    const char* const refused[] = {
        "0000000141004200000000033450000488",   // cut inside the height
        "00000001410042",                       // a name without its end
        "00000001410042000000000334500004882a", // a lower-case digit
        "00000001410042000000000334500004882G", // no hex digit at all
        "0000000",                              // a cut count
        "00000065",                             // more than 100 forms
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        FormsListData kept(nullptr, {Form(L"Keep", 1, 2)}, false);
        EventRecorder events(kept);
        EXPECT_FALSE(kept.fromHexString(text));
        EXPECT_EQ(rowNames(kept), Names{L"Keep"});
        EXPECT_TRUE(events.events.empty());
    }
    // A name of 256 units is longer than any the text may hold.
    FormsListData kept(nullptr, {Form(L"Keep", 1, 2)}, false);
    EXPECT_FALSE(kept.fromHexString(
        FormsListData(nullptr, {Form(std::wstring(256, L'n'), 1, 2)}, false).toHexString()));
    EXPECT_TRUE(kept.fromHexString(
        FormsListData(nullptr, {Form(std::wstring(255, L'n'), 1, 2)}, false).toHexString()));
    EXPECT_EQ(kept.rows.at(0).name.size(), 255u);
}

TEST(PapersHex, ACountOfZeroOrBelowEmptiesTheListAndNamesEqualWithoutCaseAreReadOnce) {
    for (const char* count : {"00000000", "FFFFFFFF"}) {
        FormsListData emptied(nullptr, {Form(L"Keep", 1, 2)}, false);
        EXPECT_TRUE(emptied.fromHexString(count)) << count;
        EXPECT_TRUE(emptied.rows.empty()) << count;
    }
    FormsListData twice(nullptr, {}, false);
    const FormsListData source(nullptr, {Form(L"AB", 1, 2), Form(L"ab", 3, 4), Form(L"C", 5, 6)}, false);
    ASSERT_TRUE(twice.fromHexString(source.toHexString()));
    EXPECT_EQ(rowNames(twice), (Names{L"AB", L"C"}));
    EXPECT_EQ(twice.rows[0].width, 1);
}

TEST(PapersHex, AHundredFormsOfLongNamesStayWithinTheCapacityAndTheWholeFormsThatFitReadBack) {
    std::vector<Form> many;
    for (int i = 0; i < 100; ++i)
        many.emplace_back(std::wstring(28, L'x') + std::to_wstring(10 + i).substr(0, 2) +
                              std::to_wstring(i % 10),
                          100000, 148000 + i);
    auto log = QvTesting::CaptureLogger::install("warning");
    const std::string text = FormsListData(nullptr, many, false).toHexString();
    EXPECT_LE(text.size(), FormsListData::kHexCapacity);
    FormsListData back(nullptr, {}, false);
    ASSERT_TRUE(back.fromHexString(text));
    // Each form takes 4 x 31 + 20 characters after the 8 of the count.
    EXPECT_EQ(back.rows.size(), (FormsListData::kHexCapacity - 8) / 144);
    EXPECT_EQ(back.rows.back().height, 148000 + static_cast<int>(back.rows.size()) - 1);
    bool warned = false;
    for (const std::string& line : log->lines())
        warned = warned || line.find(narrow(many.back().name)) != std::string::npos;
    EXPECT_TRUE(warned) << "the forms left out are named";
    Services::Logger::setInstance(nullptr);
}

TEST_F(FormsList, ACommitRemovesAddsAndResizesOnlyWhatChanged) {
    SmartPtr<FormsListData> forms = editedList();
    Spooler::clearCalls();
    EXPECT_TRUE(forms->commitForms(Printer(L"Office")).empty());
    EXPECT_EQ(Spooler::callsOf("DeleteFormW").size(), 1u);
    EXPECT_EQ(Spooler::callsOf("AddFormW").size(), 1u);
    EXPECT_EQ(Spooler::callsOf("SetFormW").size(), 1u);
    EXPECT_EQ(printerForms(), (Names{L"B 200000x300000", L"C 50000x50000"}));
    EXPECT_EQ(namesOf(forms->baselineForms), (Names{L"B", L"C"}));
    EXPECT_EQ(forms->baselineForms[0].height, 300000);

    // Nothing changed: nothing is written.
    Spooler::clearCalls();
    forms->commitForms(Printer(L"Office"));
    for (const char* function : {"DeleteFormW", "AddFormW", "SetFormW"})
        EXPECT_TRUE(Spooler::callsOf(function).empty()) << function;
}

TEST_F(FormsList, AFormTheSpoolerRefusesIsReportedAndTriedAgainAtTheNextCommit) {
    SmartPtr<FormsListData> forms = editedList();
    Spooler::failCall("AddFormW", ERROR_ACCESS_DENIED, 1);
    Spooler::failCall("DeleteFormW", ERROR_ACCESS_DENIED, 1);
    log->clear();
    EXPECT_EQ(forms->commitForms(Printer(L"Office")), (Names{L"A", L"C"}));
    EXPECT_EQ(printerForms(), (Names{L"A 100000x100000", L"B 200000x300000"}));
    EXPECT_EQ(namesOf(forms->baselineForms), (Names{L"A", L"B"})) << "the baseline is what the printer holds";
    bool reported = false;
    for (const std::string& line : log->lines())
        reported =
            reported || (line.find("\"A\"") != std::string::npos && line.find("\"C\"") != std::string::npos);
    EXPECT_TRUE(reported);

    Spooler::clearCalls();
    EXPECT_TRUE(forms->commitForms(Printer(L"Office")).empty());
    EXPECT_EQ(printerForms(), (Names{L"B 200000x300000", L"C 50000x50000"}));
    EXPECT_TRUE(Spooler::callsOf("SetFormW").empty()) << "B's new size went through the first time";

    // A refused resize keeps the old size in the baseline, so the next commit sets it again.
    forms->rows[0].width = 210000;
    Spooler::failCall("SetFormW", ERROR_ACCESS_DENIED, 1);
    EXPECT_EQ(forms->commitForms(Printer(L"Office")), Names{L"B"});
    EXPECT_EQ(forms->baselineForms[0].width, 200000);
    EXPECT_TRUE(forms->commitForms(Printer(L"Office")).empty());
    EXPECT_EQ(printerForms()[0], L"B 210000x300000");
}

TEST_F(FormsList, ACommitSortsTheRowsByNameAndKeepsTheSelectionInsideThem) {
    SmartPtr<FormsListData> forms = list({Form(L"b", 1, 1), Form(L"C", 1, 1), Form(L"A", 1, 1)});
    forms->setSelectedIndex(2);
    forms->removeAt(0);
    EXPECT_EQ(forms->selectedIndex(), 1u);
    forms->commitForms(Printer(L"Office"));
    EXPECT_EQ(rowNames(*forms), (Names{L"A", L"C"}));
    EXPECT_EQ(forms->selectedIndex(), 1u);
    forms->removeAt(1);
    forms->removeAt(0);
    forms->commitForms(Printer(L"Office"));
    EXPECT_EQ(forms->selectedIndex(), ~uint64_t(0)) << "no rows, no selection";
}

TEST_F(FormsList, RowsOfDownloadServiceFormsAndTheOthersGetTheirIconsOnlyWhenOneIsThere) {
    struct Case {
        const char* what;
        std::vector<Form> forms;
        bool withIcons;
        std::vector<std::string> icons; // per row: "downloaded", "twin" or ""
    } const cases[] = {
        {"a download-service form among them",
         {Form(L"Card", 1, 1), Form(L"Promo_G", 1, 1)},
         true,
         {"twin", "downloaded"}},
        {"a bare _G is none", {Form(L"Card", 1, 1), Form(L"_G", 1, 1)}, true, {"", ""}},
        {"_G must end the name", {Form(L"A_GB_G", 1, 1)}, true, {""}},
        {"icons not wanted", {Form(L"Card", 1, 1), Form(L"Promo_G", 1, 1)}, false, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmartPtr<FormsListData> forms = list(c.forms, c.withIcons);
        ASSERT_EQ(forms->rows.size(), c.icons.size());
        for (size_t i = 0; i < c.icons.size(); ++i) {
            const FormData& row = forms->rows[i];
            const std::string icon = !row.icon ? ""
                                     : row.icon->getId().find("fennick_UD_tb") != std::string::npos
                                         ? "downloaded"
                                     : row.icon->getId().find("twin_red") != std::string::npos ? "twin"
                                                                                               : "other";
            EXPECT_EQ(icon, c.icons[i]) << i;
            EXPECT_EQ(row.hasMask(), !c.icons[i].empty());
            EXPECT_EQ(row.getMask().colour(),
                      c.icons[i].empty() ? 0u : Colour(std::string("#FF0000")).colour());
        }
    }
    // A row added to a list with icons gets the other forms' icon, and keeps it as rows are added.
    SmartPtr<FormsListData> forms = list({Form(L"Promo_G", 1, 1)}, true);
    for (int i = 0; i < 20; ++i)
        forms->appendForm(Form(L"New" + std::to_wstring(i), 1, 1), nullptr, false, false);
    for (const FormData& row : forms->rows)
        EXPECT_TRUE(row.icon) << narrow(row.name);
}

TEST_F(FormsList, ANameAlreadyListedIsReplacedOnlyAfterTheUserAgrees) {
    for (bool agree : {false, true}) {
        SCOPED_TRACE(agree ? "accepted" : "declined");
        SmartPtr<FormsListData> forms = list({Form(L"Card", 100000, 148000), Form(L"Promo", 1, 1)});
        EventRecorder events(*forms);
        int asked = 0;
        Win::installScriptedUser([&](const Win::LoopTurn&) {
            SmartPtr<XUL::GUI> question = owner->findSubDialog(L"chrome://base/content/dlg_overwrite.xul");
            ASSERT_TRUE(question);
            ++asked;
            SmartPtr<XUL::SubDialog> root = question->getRoot();
            Win::click(windowOf(agree ? *root->getOKButton() : *root->getCancelButton()));
        });
        forms->appendForm(Form(L"card", 120000, 160000), owner, true, true);
        Win::installScriptedUser({});
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(rowNames(*forms), (Names{agree ? L"card" : L"Card", L"Promo"}));
        EXPECT_EQ(forms->rows[0].width, agree ? 120000 : 100000);
        EXPECT_EQ(forms->rows[0].inInches, agree);
        EXPECT_EQ(events.events,
                  agree ? std::vector<std::string>{"content:0:2"} : std::vector<std::string>{});
    }
    // Without the question a new name is appended: inserted, then selected in the view.
    SmartPtr<FormsListData> forms = list({Form(L"Card", 1, 1)});
    EventRecorder events(*forms);
    forms->appendForm(Form(L"Promo", 1, 1), owner, false, true);
    EXPECT_EQ(events.events, (std::vector<std::string>{"content:1:0", "selection:1"}));
}

TEST_F(FormsList, RemovingARowKeepsTheSelectedFormSelected) {
    SmartPtr<FormsListData> forms = list({Form(L"A", 1, 1), Form(L"B", 1, 1), Form(L"C", 1, 1)});
    forms->setSelectedIndex(2);
    EventRecorder events(*forms);
    forms->removeAt(0);
    EXPECT_EQ(forms->rows.at(forms->selectedIndex()).name, L"C");
    EXPECT_EQ(events.events, std::vector<std::string>{"content:0:1"});
    // Removing the selected row selects the first.
    events.events.clear();
    forms->removeAt(1);
    EXPECT_EQ(forms->selectedIndex(), 0u);
    EXPECT_EQ(events.events, (std::vector<std::string>{"content:1:1", "selection:0"}));
    EXPECT_THROW(forms->at(L"C"), XUL::KeyError);
    EXPECT_THROW(forms->setSelected(L"C"), XUL::KeyError);
}

TEST_F(FormsList, UnitsComeFromTheirNamesEntriesOrTheDefault) {
    SmartPtr<FormsListData> forms = list({Form(L"Card", 1, 1), Form(L"Promo", 1, 1), Form(L"Flyer", 1, 1)});
    forms->setUnits({{L"Card", L"inch"}, {L"Promo", L"mm"}}, L"inch");
    EXPECT_TRUE(forms->rows[0].inInches);
    EXPECT_FALSE(forms->rows[1].inInches);
    EXPECT_TRUE(forms->rows[2].inInches);
}

} // namespace
