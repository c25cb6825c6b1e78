// The ready-made list model that element builders and plug-ins fill. Entries keep their
// addresses until they are removed, so a reference or pointer to one survives other insertions;
// the selection follows its entry when entries are inserted or removed before it.
#pragma once
#include "ui/components/lists/DefaultListItem.h"
#include "ui/components/lists/ListData.h"

#include <memory>
#include <utility>
#include <vector>

namespace Qvist::XUL {

class DefaultListData : public ListDataV2 {
public:
    DefaultListData();
    // One entry per picture, labelled with its resource id, with an empty id.
    explicit DefaultListData(const std::vector<SmartPtr<Image>>& images);
    // One entry per pair of (id, label).
    explicit DefaultListData(const std::vector<std::pair<std::wstring, std::wstring>>& entries);
    ~DefaultListData() override;

    // Unknown ids throw KeyError with the id; indexes at or beyond the size throw out_of_range.
    ListItem& at(const std::wstring& id) override;
    ListItem& at(uint64_t index) override;
    uint64_t size() const override { return items.size(); }
    uint64_t selectedIndex() const override { return selectedPosition; }
    void setSelectedIndex(uint64_t index) override;
    void setSelected(const std::wstring& id) override;
    void setSelected(const ListItem& item) override;
    DefaultListData* clone() const override;

    uint64_t getIndex(const std::wstring& id) const;
    // False for an index at or beyond the size.
    bool getState(uint64_t index, ListItemState& out) const;

    void push_back(const DefaultListItem& item);
    // An entry whose id and label are both the text.
    void push_back(const std::wstring& text);
    void push_back(SmartPtr<Image> image);
    // A position beyond the size appends.
    void insert(const DefaultListItem& item, uint64_t pos);
    void insert(SmartPtr<Image> image, uint64_t pos);
    void remove(uint64_t index);

    // Indexes at or beyond the size are ignored; ids that no entry has throw KeyError.
    void setLabel(uint64_t index, const std::wstring& label);
    void setImage(uint64_t index, SmartPtr<Image> image);
    void setState(uint64_t index, ListItemState state);
    void setHidden(uint64_t index, bool hidden);
    void setLabel(const std::wstring& id, const std::wstring& label);
    void setImage(const std::wstring& id, SmartPtr<Image> image);
    void setState(const std::wstring& id, ListItemState state);
    void setHidden(const std::wstring& id, bool hidden);

protected:
    std::vector<std::unique_ptr<DefaultListItem>> items;
    uint64_t selectedPosition = 0;

private:
    void raise(Signal<ListDataEventArg>& signal, uint64_t index, ListDataEventType type);
    // Moves the selection off an entry that stopped being selectable and says so.
    void reselectFirstNormal();
};

} // namespace Qvist::XUL
