// The peer of a multi-selection list box: a "LISTBOX" control with extended selection (click,
// Shift+click, Ctrl+click) showing the model's entries that are not hidden. Every selection the
// user completes, an empty one included, goes into the model and out through `onSelect`.
#pragma once
#include "ui/components/peers/MultiSelectionListBoxPeer.h"
#include "ui/components/peers/win32/ShownRows.h"
#include "ui/components/peers/win32/Win32Peer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qvist::XUL {

class MultiSelectionListBox;

class Win32MultiListBox : public Win32Peer, public virtual MultiSelectionListBoxPeer {
public:
    Win32MultiListBox(RawPtr<MultiSelectionListBox> owner, SmartPtr<Win32Peer> parent);

    RawPtr<Visible> getComponent() override;
    void enable() override;
    void setSize(const Dimension& size) override;
    Dimension getMinimumSize() override;

    void setSelected(const std::vector<uint64_t>& indexes) override;
    void insert(const ListItem& item, uint64_t index) override;
    void remove(uint64_t index) override;
    void update(uint64_t index) override;

    LRESULT WmCommand(WPARAM wparam, LPARAM lparam) override;

    const std::vector<uint64_t>& getShownIndices() const { return shownIndices.indices(); }

protected:
    RawPtr<MultiSelectionListBox> owner;
    bool updating = false;
    ShownRows shownIndices;

private:
    std::wstring rowText(const ListItem& item);
    void addRow(const ListItem& item, uint64_t index);
    void deleteRow(uint64_t index);
    // Selects or deselects the row of a model index as the model's selection has it.
    void applySelection(int row, const std::vector<uint64_t>& selected);
};

} // namespace Qvist::XUL
