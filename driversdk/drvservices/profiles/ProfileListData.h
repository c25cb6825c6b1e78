// The list model behind every combo box or list that offers settings profiles: the toolkit's
// list-model interface, plus inserting, appending, removing, sorting and changing the state of
// entries. Each UI host owns one (`UIHost::getProfileList`), created empty.
#pragma once
#include "profiles/ProfileListItem.h"
#include "ui/components/lists/ListData.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Qvist {

class ProfileListData : public XUL::ListDataV2 {
public:
    ProfileListData() = default;
    // One entry per (label, id) pair, in order; no event.
    ProfileListData(SmartPtr<XUL::Toolkit> toolkit,
                    const std::vector<std::pair<std::wstring, std::wstring>>& pairs);
    ~ProfileListData() override;

    // The first entry with exactly this id; KeyError with the id when there is none.
    XUL::ListItem& at(const std::wstring& id) override;
    // std::out_of_range for an index not below size().
    XUL::ListItem& at(uint64_t index) override;
    uint64_t size() const override { return items.size(); }
    uint64_t selectedIndex() const override { return selected; }
    // Stores any index, also one past the end, and sends a selection event every time.
    void setSelectedIndex(uint64_t index) override;
    // Nothing when the selected entry already has the id; else the first entry with it becomes
    // selected (KeyError, selection unchanged, when none has it). A selection past the end
    // counts as none.
    void setSelected(const std::wstring& id) override;
    // std::bad_cast for an entry of another class.
    void setSelected(const XUL::ListItem& item) override;
    // Copies of the entries, the selection and the toolkit; no handlers.
    ProfileListData* clone() const override;

    void push_back(const ProfileListItem& item);
    // Before `index` (at most size()); the selection keeps its number.
    void insert(const ProfileListItem& item, uint64_t index);
    // Removing the selected entry first selects 0; an entry before the selected one leaves the
    // selection's number as it is.
    void remove(uint64_t index);
    // An index out of range does nothing. Hiding or disabling the selected entry moves the
    // selection to the first other entry that is not hidden (0 when there is none).
    void setState(uint64_t index, XUL::ListItemState state);
    // Entry 0 stays; the rest by localised label without ASCII case; one change event per
    // moved-over index.
    void sort();

private:
    void raise(Signal<XUL::ListDataEventArg>& signal, uint64_t index, XUL::ListDataEventType type);

    std::vector<ProfileListItem> items;
    uint64_t selected = 0;
    SmartPtr<XUL::Toolkit> toolkit;
};

} // namespace Qvist
