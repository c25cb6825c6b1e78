// The multi-column list: rows with an optional picture and one text per column, shown in one
// of four styles, with a single selection kept in its model.
#pragma once
#include "ui/components/Orientation.h"
#include "ui/components/lists/ListViewData.h"
#include "ui/components/lists/ListWidget.h"
#include "ui/components/peers/ListViewPeer.h"

namespace Qvist::XUL {

class ListView : public ListWidget<ListViewPeer, ListViewData, DefaultListViewData> {
public:
    enum ListViewStyle : int32_t { Report = 0, Icon = 1, List = 2, Tile = 3 };

    // The user clicked a row or a row became selected; the var data is the row's index.
    Signal<EventArg<ListView>> onSelect;

    explicit ListView(SmartPtr<Toolkit> toolkit);
    ListView(SmartPtr<Toolkit> toolkit, SmartPtr<ListViewData> data);
    ~ListView() override;

    void realise() override;
    void setAttribute(const std::wstring& key, const std::wstring& value) override;

    // Read by the peer when it is created (the orientation also when it is resized).
    Orientation getOrientation() const { return orientation; }
    void setOrientation(Orientation value) { orientation = value; }
    ListViewStyle getStyle() const { return style; }
    void setStyle(ListViewStyle value) { style = value; }

protected:
    Orientation orientation = Orientation::Vertical;
    ListViewStyle style = Report;
};

} // namespace Qvist::XUL
