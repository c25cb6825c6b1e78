// The peer of a list box: a "LISTBOX" control showing the model's entries that are not hidden,
// as text rows, or, when an entry had a picture at creation, as owner-drawn picture rows stacked
// or in columns by the orientation. Clicks on disabled entries are refused; a ListBoxV2 can give
// each row a tooltip; a drag source drags an entry's picture.
#pragma once
#include "ui/components/peers/ListBoxPeer.h"
#include "ui/components/peers/win32/Win32Peer.h"

#include <cstdint>
#include <vector>

namespace Qvist::XUL {

class ListBox;
class ListItem;

class Win32ListBox : public Win32Peer, public virtual ListBoxPeer {
public:
    Win32ListBox(RawPtr<ListBox> owner, SmartPtr<Win32Peer> parent);
    // The tooltip windows go with the list (they belong to its top-level window).
    ~Win32ListBox() override;

    RawPtr<Visible> getComponent() override;
    LRESULT WmCommand(WPARAM wparam, LPARAM lparam) override;
    LRESULT WmDrawItem(DRAWITEMSTRUCT* item) override;
    LRESULT WmMeasureItem(MEASUREITEMSTRUCT* item) override;
    LRESULT SubclassWndProc(UINT msg, WPARAM wparam, LPARAM lparam) override;
    // An existing entry that is shown again.
    virtual void showItem(const ListItem& item, uint64_t index);

    void enable() override;
    void setSize(const Dimension& size) override;
    Dimension getMinimumSize() override;
    Dimension getPreferredSize() override;

    void setSelectedIndex(uint64_t index) override;
    void insert(const ListItem& item, uint64_t index) override;
    void remove(uint64_t index) override;
    void update(uint64_t index) override;
    uint64_t itemAt(Point point) override;
    void createTooltip(bool on) override;

    const std::vector<uint64_t>& getShownIndices() const { return shownIndices; }
    bool getHasImages() const { return hasImages; }

protected:
    std::vector<uint64_t> shownIndices;
    RawPtr<ListBox> owner;
    int32_t lastSelection = -1;
    bool hasImages = false;
    std::vector<HWND> tooltipWindows;

private:
    void GetItemSize(const ListItem& item, SIZE* size);
    // The model entry of a row; null for a row that shows none (-1, past the end).
    ListItem* entryOfRow(int64_t row);
    // The row of a model position, or -1.
    int rowOf(uint64_t index) const;
    void addRow(const ListItem& item, size_t row);
    // Shows the entry at its ascending place among the rows.
    void placeRow(const ListItem& item, uint64_t index);
    std::wstring rowText(const ListItem& item);
    bool wantsTooltips();
    // Starts a drag of the entry's picture; true when the drag ended (dropped or cancelled).
    bool dragRow(int row);
    void redraw(HWND window);
};

} // namespace Qvist::XUL
