// The model of a list with several selected rows: list entries and a vector of selected
// indexes. It is not a ListData; its events carry indexes as a vector.
#pragma once
#include "core/EventArg.h"
#include "core/RefCount.h"
#include "core/Signal.h"
#include "ui/components/lists/DefaultListItem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Qvist::XUL {

class MultiSelectListData;

// Kinds 0 to 2 (a row inserted, removed, changed) name the row as the first index; kinds 3
// (selection replaced) and 4 (extended or reduced) carry the whole new selection.
class MultiListDataEventArg : public EventArgRef<MultiSelectListData> {
public:
    MultiListDataEventArg(MultiSelectListData& sender, std::vector<uint64_t> indices, int32_t type)
        : EventArgRef<MultiSelectListData>(sender), indices(std::move(indices)), type(type) {}

    std::vector<uint64_t> indices;
    int32_t type;
};

class MultiSelectListData : public RefCount {
public:
    Signal<MultiListDataEventArg> onContentChange;
    Signal<MultiListDataEventArg> onSelectionChange;

    ~MultiSelectListData() override;
    virtual ListItem& at(const std::wstring& id) = 0;
    virtual ListItem& at(uint64_t index) = 0;
    virtual uint64_t size() const = 0;
    virtual std::vector<uint64_t> selected() = 0;
    virtual void setSelected(std::vector<uint64_t> indices) = 0;
    virtual void resetSelected(uint64_t index) = 0;
    virtual void addSelected(uint64_t index) = 0;
};

class DefaultMultiSelectListData : public MultiSelectListData {
public:
    static constexpr int32_t kInserted = 0, kRemoved = 1, kUpdated = 2, kReplaced = 3, kChanged = 4;

    // No rows, and row 0 counts as selected.
    DefaultMultiSelectListData();
    ~DefaultMultiSelectListData() override;

    ListItem& at(const std::wstring& id) override;
    ListItem& at(uint64_t index) override;
    uint64_t size() const override { return items.size(); }
    // Selected indexes are stored as given, duplicates and indexes beyond the rows included.
    std::vector<uint64_t> selected() override { return selection; }
    void setSelected(std::vector<uint64_t> indices) override;
    void resetSelected(uint64_t index) override;
    void addSelected(uint64_t index) override;
    // A new model in the initial state: nothing of this one is copied.
    virtual MultiSelectListData* clone() const;

    void push_back(const DefaultListItem& item);
    void push_back(const std::wstring& text);
    // A position beyond the rows appends.
    void insert(const DefaultListItem& item, uint64_t pos);
    // A selected row leaves the selection (kind 4 with the rest, while the row is still
    // there); selected rows above it move down with their rows.
    void remove(uint64_t index);

protected:
    std::vector<std::unique_ptr<DefaultListItem>> items;
    std::vector<uint64_t> selection;

private:
    void raise(Signal<MultiListDataEventArg>& signal, std::vector<uint64_t> indices, int32_t type);
};

} // namespace Qvist::XUL
