// The network printers as a list model: rows by id and index, and the selection.
#include "support/SearchFixture.h"

#include "core/Exceptions.h"
#include "core/SignalTarget.h"

#include <stdexcept>

namespace QvTesting {
namespace {

// The search runs without a device and gives a real but empty list. The tests fill its rows by
// hand, and each selection signal is recorded in order.
class PrintersList : public SearchFixture, public Qvist::SignalTarget {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        driver("WQZ", "UNIVERSAL");
        list = search(0);
        list->onSelectionChange.connect(this, &PrintersList::onSelection);
    }
    void TearDown() override {
        list = nullptr;
        SearchFixture::TearDown();
    }
    // The rows go straight into the list's storage with only a name set, so filling it leaves the
    // recorded selections empty.
    void rows(std::initializer_list<const wchar_t*> names) {
        for (const wchar_t* name : names) {
            Qvist::PrinterData row;
            row.name = name;
            list->rows.push_back(row);
        }
    }
    void onSelection(Qvist::XUL::ListDataEventArg event) {
        EXPECT_EQ(&event.getSender(), list.get());
        EXPECT_EQ(event.type, Qvist::XUL::SelectionChanged);
        selections.push_back(event.index);
    }

    Qvist::SmartPtr<Qvist::PrintersListData> list;
    std::vector<uint64_t> selections;
};

TEST_F(PrintersList, FindsRowsByIdAndIndexAndRefusesOthers) {
    // With a repeated id the first row wins, so the second B can only be reached by its index.
    rows({L"A", L"B", L"B"});
    EXPECT_EQ(&list->at(std::wstring(L"B")), &list->rows[1]);
    EXPECT_EQ(&list->at(uint64_t(2)), &list->rows[2]);
    EXPECT_THROW(list->at(std::wstring(L"C")), Qvist::XUL::KeyError);
    EXPECT_THROW(list->at(uint64_t(3)), std::out_of_range);
}

TEST_F(PrintersList, SelectsByIdOnceAndSignalsEachChange) {
    rows({L"A", L"B", L"B"});
    list->setSelected(std::wstring(L"B"));
    // The selected row has the id already.
    list->setSelected(std::wstring(L"B"));
    // Row 1 is selected already, so this adds no signal. Of the five calls only the first, the
    // fourth and the last change the row, which gives 1, 0, 2.
    list->setSelectedIndex(1);
    list->setSelected(list->rows[0]);
    list->setSelectedIndex(2);
    EXPECT_EQ(selections, (std::vector<uint64_t>{1, 0, 2}));
    EXPECT_EQ(list->selectedIndex(), 2u);
    // A refused id throws and leaves the selection where it was.
    EXPECT_THROW(list->setSelected(std::wstring(L"C")), Qvist::XUL::KeyError);
    EXPECT_EQ(list->selectedIndex(), 2u);
}

TEST_F(PrintersList, AnEmptyListRefusesEverySelectionById) {
    // A nameless device's id is empty, and an empty list has no row 0 to compare.
    EXPECT_THROW(list->setSelected(std::wstring(L"")), Qvist::XUL::KeyError);
    // With no rows there is no selected item to return, so asking for it throws as well.
    EXPECT_THROW(list->selectedItem(), std::out_of_range);
    EXPECT_TRUE(selections.empty());
}

TEST_F(PrintersList, ARowCopiesEveryFieldAndCachesItsColumns) {
    Qvist::PrinterData row;
    row.model = L"m";
    row.name = L"n";
    row.location = L"l";
    row.status = L"s";
    row.papers = {L"$IDS_CMBPS_A4;"};
    // The copy must not trust columns it was given: getData() builds them from the fields in the
    // order name, location, model, status, and replaces the stale text.
    row.columns = {L"stale"};
    const Qvist::PrinterData copy = row;
    EXPECT_EQ(copy.papers, row.papers);
    EXPECT_EQ(copy.getData(), (std::vector<std::wstring>{L"n", L"l", L"m", L"s"}));
    EXPECT_EQ(copy.columns, copy.getData());
    EXPECT_EQ(copy.getLabel(), L"n");
    EXPECT_FALSE(copy.hasMask());
    EXPECT_TRUE(copy.getImage().isNull());
}

} // namespace
} // namespace QvTesting
