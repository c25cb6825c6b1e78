// The Basic page after a configuration import changed the printer's custom paper forms: the
// entries follow the forms, a custom size that survives stays selected, one that went gives way
// to a fallback, and the settings follow through the lists' own pick handlers.
#include "tests/fixture/BasicTabFixture.h"

#include "core/ShipmentCulture.h"
#include "model/ImportExportEventArg.h"
#include "qvplatform/Identity.h"

#include <gtest/gtest.h>

using namespace Qvist;
namespace Sp = QvPlatform::Spooler;

namespace {

using Ids = std::vector<std::wstring>;

// The indices with which a list's pick signal was raised.
class Picks : public SignalTarget {
public:
    // Connect this only after the test has made its own selections, since every later pick of the
    // list is recorded.
    explicit Picks(XUL::ComboBox& box) { box.onSelect.connect(this, &Picks::onPick); }
    void onPick(EventArg<XUL::ComboBox> event) { indices.push_back(event.getVarData()); }
    std::vector<size_t> indices;
};

class Throws : public SignalTarget {
public:
    void onPick(EventArg<XUL::ComboBox>) { throw std::runtime_error("a pick handler failed"); }
};

class BasicImport : public QvTesting::BasicTabFixture {
protected:
    // The forms are added before the host runs, so that the lists already hold "OPS_" and "PPS_"
    // entries for both when a test selects one.
    void SetUp() override {
        BasicTabFixture::SetUp();
        addForm(L"Card", 100000, 148000);
        addForm(L"Poster", 210000, 297000);
        runHost("DocProp");
    }
    // One test changes the system language; without the reset it would stay in force for the tests
    // that follow.
    void TearDown() override {
        QvPlatform::Locale::reset();
        BasicTabFixture::TearDown();
    }
    // The printer's forms become these, and the import is announced.
    void importForms(const std::vector<std::pair<const wchar_t*, int32_t>>& forms) {
        // The old forms go first, so a form left out of the list counts as deleted. All new ones
        // share the height 297000, given in thousandths of a millimetre, which the labels show as
        // 297.0mm.
        Sp::removeForms();
        for (const auto& [name, width] : forms)
            addForm(name, width, 297000);
        host->importSignal.emit(ImportExportEventArg(L"C:\\settings.xml"));
    }
    void select(const wchar_t* list, const std::wstring& id) {
        SmartPtr<XUL::DefaultListData> data = listOf(list);
        SmartPtr<XUL::ComboBox> box = widget(list);
        // The pick is announced before the list marks the item, so the settings have followed by
        // the time the selection moves.
        box->onSelect.emit(EventArg<XUL::ComboBox>(box, data->getIndex(id)));
        data->setSelected(id);
    }
    std::wstring selectedId(const wchar_t* list) { return listOf(list)->selectedItem().getId(); }
};

TEST_F(BasicImport, ASurvivingCustomSizeIsSelectedAtItsNewIndexAndPickedOnce) {
    select(L"OriginalPaperSize", L"OPS_Poster");
    select(L"PrintPaperSize", L"PPS_Poster");
    ASSERT_EQ(modelValue("CustomOriginalPaperSize"), "Poster");
    const uint64_t before = listOf(L"OriginalPaperSize")->getIndex(L"OPS_Poster");
    // The recorders are connected after the two selections above, so they hold nothing but the
    // picks raised by the import.
    Picks original(*SmartPtr<XUL::ComboBox>(widget(L"OriginalPaperSize")));
    Picks print(*SmartPtr<XUL::ComboBox>(widget(L"PrintPaperSize")));
    // "Card" goes, "Poster" stays with another width and "Zed" is new. "Card" stood before
    // "Poster", so the surviving entry moves up by one.
    importForms({{L"Poster", 200000}, {L"Zed", 150000}});
    EXPECT_EQ(listOf(L"OriginalPaperSize")->getIndex(L"OPS_Poster"), before - 1) << "Card went before it";
    EXPECT_EQ(idsFrom(L"OriginalPaperSize", L"OPS_"), (Ids{L"OPS_Poster", L"OPS_Zed"}));
    EXPECT_EQ(idsFrom(L"PrintPaperSize", L"PPS_"), (Ids{L"PPS_Poster", L"PPS_Zed"}));
    EXPECT_EQ(listOf(L"PrintPaperSize")->at(L"PPS_Zed").getLabel(), L"Zed (150.0 x 297.0mm)");
    // Comparing with a list of one index checks two things: the pick came once, and it carried the
    // new position instead of the old one.
    EXPECT_EQ(original.indices, std::vector<size_t>{listOf(L"OriginalPaperSize")->getIndex(L"OPS_Poster")});
    EXPECT_EQ(print.indices, std::vector<size_t>{listOf(L"PrintPaperSize")->getIndex(L"PPS_Poster")});
    EXPECT_EQ(selectedId(L"OriginalPaperSize"), L"OPS_Poster");
    EXPECT_EQ(selectedId(L"PrintPaperSize"), L"PPS_Poster");
    EXPECT_EQ(modelValue("CustomOriginalPaperSize"), "Poster");
    EXPECT_EQ(modelValue("CustomPrintPaperSize"), "Poster");
    EXPECT_FALSE(host->isLoadingSettings());
}

TEST_F(BasicImport, ACustomSizeThatWentGivesWayToTheFirstEntryOrTheBookletsShipmentPaper) {
    struct Case {
        const char* sides;
        LANGID language;
        const wchar_t* print;
    };
    // The language matters for booklets only: Japanese (0x0411) gives A4 and US English (0x0409)
    // gives Letter. For "OneSide" the first entry, "Original", is taken.
    const Case cases[] = {
        {"OneSide", 0x0411, L"Original"},
        {"Booklet", 0x0411, L"A4"},
        {"Booklet", 0x0409, L"Letter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sides) + " " + std::to_string(c.language));
        QvPlatform::Locale::setSystemLangId(c.language);
        // The import of the row before removed "Card", so both forms are put back before it can be
        // selected again. The language is already set by then.
        importForms({{L"Card", 100000}, {L"Poster", 210000}});
        change("_2SidePrinting", c.sides);
        select(L"OriginalPaperSize", L"OPS_Card");
        select(L"PrintPaperSize", L"PPS_Card");
        Picks original(*SmartPtr<XUL::ComboBox>(widget(L"OriginalPaperSize")));
        Picks print(*SmartPtr<XUL::ComboBox>(widget(L"PrintPaperSize")));
        importForms({{L"Poster", 210000}});
        // The original size falls back to its first entry, index 0, which is "A4", in booklet rows
        // too.
        EXPECT_EQ(original.indices, std::vector<size_t>{0});
        EXPECT_EQ(selectedId(L"OriginalPaperSize"), L"A4");
        ASSERT_EQ(print.indices.size(), 1u);
        EXPECT_EQ(listOf(L"PrintPaperSize")->at(print.indices[0]).getId(), c.print);
        EXPECT_EQ(selectedId(L"PrintPaperSize"), c.print);
        EXPECT_EQ(modelValue("OriginalPaperSize"), "A4");
        EXPECT_EQ(modelValue("PrintPaperSize"), narrow(c.print));
        // The custom name has to be emptied along with the size, or the setting would still name
        // the deleted form.
        EXPECT_EQ(modelValue("CustomPrintPaperSize"), "");
    }
}

TEST_F(BasicImport, AStandardSelectionStaysAndNothingIsPicked) {
    select(L"OriginalPaperSize", L"A5");
    select(L"PrintPaperSize", L"A3");
    Picks original(*SmartPtr<XUL::ComboBox>(widget(L"OriginalPaperSize")));
    Picks print(*SmartPtr<XUL::ComboBox>(widget(L"PrintPaperSize")));
    // All custom forms disappear, but neither selection was one of them. A pick here would run the
    // handlers for a choice the user did not make.
    importForms({});
    EXPECT_TRUE(original.indices.empty());
    EXPECT_TRUE(print.indices.empty());
    EXPECT_EQ(selectedId(L"OriginalPaperSize"), L"A5");
    EXPECT_EQ(selectedId(L"PrintPaperSize"), L"A3");
    EXPECT_TRUE(idsFrom(L"PrintPaperSize", L"PPS_").empty());
}

TEST_F(BasicImport, DownloadedFormsHaveTheirIconOnlyWhereUserDataIsSupported) {
    for (bool supported : {true, false}) {
        host->getConfig()["orvelle.fennick.userdata.support"] = supported ? "true" : "false";
        importForms({{L"Promo_G", 120000}, {L"_G", 120000}, {L"Plain", 120000}});
        // The icon needs the ending "_G" with a name before it: "Promo_G" qualifies, while "_G"
        // alone and "Plain" do not. Where user data is not supported, none of them has it.
        for (const wchar_t* id : {L"OPS_Promo_G", L"OPS__G", L"OPS_Plain"}) {
            XUL::ListItem& item = listOf(L"OriginalPaperSize")->at(id);
            const bool icon =
                item.getImage() && item.hasMask() && item.getMask().colour() == Colour("#FF0000").colour();
            EXPECT_EQ(icon, supported && std::wstring(id) == L"OPS_Promo_G")
                << narrow(id) << " " << supported;
        }
    }
}

// A pick handler that throws leaves the host loading nothing: the bypass confirmation stays on.
TEST_F(BasicImport, AThrowingPickHandlerLeavesTheLoadCountAtZero) {
    // A custom size that the import deletes is selected on purpose: a standard size would not be
    // picked again, and the throwing handler would never run.
    select(L"PrintPaperSize", L"PPS_Card");
    Throws thrower;
    SmartPtr<XUL::ComboBox>(widget(L"PrintPaperSize"))->onSelect.connect(&thrower, &Throws::onPick);
    // The exception passes through the import to its caller, so the loading count must be given
    // back on that way out as well.
    EXPECT_THROW(importForms({{L"Poster", 210000}}), std::runtime_error);
    EXPECT_FALSE(host->isLoadingSettings());
}

} // namespace
