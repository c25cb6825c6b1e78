// The peer of a list view: a "SysListView32" control with the model's columns, one row per
// model row with its texts and picture, column widths that share out spare room, and clicks and
// selection changes reported to the model and the widget's onSelect.
#pragma once
#include "ui/components/peers/ListViewPeer.h"
#include "ui/components/peers/win32/Win32Peer.h"

#include "commctrl.h"

#include <map>
#include <string>

namespace Qvist::XUL {

class ListView;

class Win32ListView : public Win32Peer, public ListViewPeer {
public:
    Win32ListView(RawPtr<ListView> owner, SmartPtr<Win32Peer> parent);
    ~Win32ListView() override;

    RawPtr<Visible> getComponent() override;
    LRESULT WmNotify(WPARAM wparam, LPARAM lparam) override;

    // Shows the window, hands the control its image lists and applies the model's selection.
    void show() override;
    void setSize(const Dimension& size) override;
    Dimension getMinimumSize() override;
    Dimension getPreferredSize() override;

    // The model's no-selection value (any index beyond the rows) clears the selection.
    void setSelectedIndex(uint64_t index) override;
    void insert(const ListViewItem& item, uint64_t index) override;
    void remove(uint64_t index) override;
    void update(uint64_t index) override;

private:
    void insert(const ListViewItem& item, uint64_t index, bool replace);
    // The picture number of an entry's picture in both lists: added once per picture id.
    int imageNumberOf(const ListViewItem& item);
    // Each column title's width + 18, in column order.
    std::vector<int> titleWidths();
    // The owner's model selects row `row` (-1: none) and onSelect tells it.
    void select(int row);

    RawPtr<ListView> owner;
    HIMAGELIST normalImages = nullptr;
    HIMAGELIST smallImages = nullptr;
    std::map<std::string, int> pictureNumbers_;
};

} // namespace Qvist::XUL
