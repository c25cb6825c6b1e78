// The peer of a rich list: an owner-drawn "LISTBOX" control with one fixed row height, showing
// the model's entries that are not hidden. It draws every row itself (background, picture with
// its mask or alpha, label; greyed when disabled) after the program may recolour it through
// `onRenderItem`, refuses clicks on disabled rows, steps over disabled rows when the selection
// moves onto one, and keeps the selected row in view.
#pragma once
#include "ui/components/peers/RichListPeer.h"
#include "ui/components/peers/win32/ShownRows.h"
#include "ui/components/peers/win32/Win32Peer.h"

#include "wingdi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qvist::XUL {

class RichList;

// The largest picture and label among a list's rows.
class ListItemDimension : public virtual Base {
public:
    uint32_t imageWidth = 0;
    uint32_t imageHeight = 0;
    uint32_t textWidth = 0;
    uint32_t textHeight = 0;
};

class Win32RichList : public Win32Peer, public virtual RichListPeer {
public:
    Win32RichList(RawPtr<RichList> owner, SmartPtr<Win32Peer> parent);

    void setSize(const Dimension& size) override;
    Dimension getMinimumSize() override;
    Dimension getPreferredSize() override;

    void setSelectedIndex(uint64_t index) override;
    void insert(const ListItem& item, uint64_t index) override;
    void remove(uint64_t index) override;
    void update(uint64_t index) override;

    RawPtr<Visible> getComponent() override;
    LRESULT WmCommand(WPARAM wparam, LPARAM lparam) override;
    LRESULT WmDrawItem(DRAWITEMSTRUCT* item) override;
    LRESULT WmMeasureItem(MEASUREITEMSTRUCT* item) override;
    LRESULT SubclassWndProc(UINT msg, WPARAM wparam, LPARAM lparam) override;

    // The control row showing a model index, or -1.
    int mapDataIndexToWin(int index) const;
    const std::vector<uint64_t>& getShownIndices() const { return shownIndices.indices(); }
    uint64_t getPageRows() const { return pageRows; }

protected:
    virtual ListItemDimension getMaxItemDimension();

    ShownRows shownIndices;
    uint64_t pageRows = 0;
    RawPtr<RichList> owner;
    TEXTMETRICW textMetrics{};
    ListItemDimension maxItem;
    bool maxItemValid = false;
    int32_t lastSelection = -1;

private:
    // The model entry of a control row; null for a row that shows none.
    ListItem* entryOfRow(int64_t row);
    // What the user reads: localised, without the access-key marker.
    std::wstring shownText(const ListItem& item);
    void addRow(uint64_t index);
    void deleteRow(uint64_t index);
    void redraw();
    // Moves the selection off a disabled row, on in the direction the user moved it.
    void stepOver(uint64_t disabled, bool down);
};

} // namespace Qvist::XUL
