// The model of a list view: the list model with column titles, whose entries are rows with one
// text per column. Rows of the ready-made model keep their addresses until removed.
#pragma once
#include "ui/components/lists/ListData.h"
#include "ui/components/lists/ListViewItem.h"

#include <memory>
#include <vector>

namespace Qvist::XUL {

class ListViewData : public ListData {
public:
    ~ListViewData() override;
    ListViewItem& at(const std::wstring& id) override = 0;
    ListViewItem& at(uint64_t index) override = 0;
    virtual std::vector<std::wstring> getColumns() const = 0;
};

class DefaultListViewData : public ListViewData {
public:
    // No row is selected.
    static constexpr uint64_t kNoSelection = ~uint64_t(0);

    DefaultListViewData();
    ~DefaultListViewData() override;

    ListViewItem& at(const std::wstring& id) override;
    ListViewItem& at(uint64_t index) override;
    uint64_t size() const override { return items.size(); }
    uint64_t selectedIndex() const override { return selected_; }
    // Any value is stored and signalled, the no-selection value and indexes beyond the rows too.
    void setSelectedIndex(uint64_t index) override;
    // A row of another kind than DefaultListViewItem throws std::bad_cast.
    void setSelected(const ListItem& item) override;
    void setSelected(const std::wstring& id) override;
    std::vector<std::wstring> getColumns() const override { return columns; }
    DefaultListViewData* clone() const;

    void addColumn(const std::wstring& title) { columns.push_back(title); }
    void push_back(const DefaultListViewItem& item);
    // A position beyond the rows appends.
    void insert(const DefaultListViewItem& item, uint64_t pos);
    // Removing the selected row selects row 0 first; a removal below the selection keeps the
    // same row selected; the last row gone leaves no selection. Indexes beyond the rows are
    // ignored.
    void remove(uint64_t index);

protected:
    std::vector<std::unique_ptr<DefaultListViewItem>> items;
    std::vector<std::wstring> columns;

private:
    void raise(Signal<ListDataEventArg>& signal, uint64_t index, ListDataEventType type);

    uint64_t selected_ = kNoSelection;
};

} // namespace Qvist::XUL
