// A list box in which the user may select any number of rows; rows and selection live in a
// MultiSelectListData.
#pragma once
#include "core/SignalTarget.h"
#include "ui/components/Orientation.h"
#include "ui/components/base/Visible.h"
#include "ui/components/lists/ListDataLink.h"
#include "ui/components/lists/MultiSelectListData.h"

#include <vector>

namespace Qvist::XUL {

class MultiSelectionListBox;
class MultiSelectionListBoxPeer;

class MultiSelectionListBoxEventArg : public EventArg<MultiSelectionListBox> {
public:
    MultiSelectionListBoxEventArg(SmartPtr<MultiSelectionListBox> sender, std::vector<uint64_t> indexes)
        : EventArg<MultiSelectionListBox>(sender), selectedIndexes(std::move(indexes)) {}

    std::vector<uint64_t> selected() const { return selectedIndexes; }

    std::vector<uint64_t> selectedIndexes;
};

class MultiSelectionListBox : public Visible, public SignalTarget {
public:
    // The user changed the selection; the argument carries every selected index.
    Signal<MultiSelectionListBoxEventArg> onSelect;

    explicit MultiSelectionListBox(SmartPtr<Toolkit> toolkit);
    ~MultiSelectionListBox() override;

    Dimension getPreferredSize() override;
    void realise() override;

    SmartPtr<MultiSelectListData> getData() const { return data; }
    // As the list box's: the old model's rows leave the peer, the connections move, and a null
    // model is replaced by an empty one.
    void setData(SmartPtr<MultiSelectListData> newData);
    Orientation getOrientation() const { return orientation; }
    void setOrientation(Orientation value) { orientation = value; }

protected:
    MultiSelectionListBoxPeer* typedPeer() const;

    SmartPtr<MultiSelectListData> data;
    Orientation orientation = Orientation::Horizontal;

private:
    void connect();
    void updateSelection(MultiListDataEventArg arg);
    void updateContent(MultiListDataEventArg arg);

    BasicListDataLink<MultiSelectListData> link_;
};

} // namespace Qvist::XUL
