// The always-open list: shows the entries of a list model, keeps its peer in step with every
// change of the model, and tells its listeners when the user picks an entry.
#pragma once
#include "core/Point.h"
#include "ui/components/Orientation.h"
#include "ui/components/lists/ListBoxEventArg.h"
#include "ui/components/lists/ListWidget.h"
#include "ui/components/peers/ListBoxPeer.h"

#include <vector>

namespace Qvist::XUL {

class ListBox : public ListWidget<ListBoxPeer> {
public:
    Signal<ListBoxEventArg> onSelect; // picked by the user, or the "click" attribute

    explicit ListBox(SmartPtr<Toolkit> toolkit);
    ListBox(SmartPtr<Toolkit> toolkit, const std::vector<SmartPtr<Image>>& images);
    ListBox(SmartPtr<Toolkit> toolkit, SmartPtr<ListData> data);
    ~ListBox() override;

    Dimension getPreferredSize() override;
    void realise() override;
    void setAttribute(const std::wstring& key, const std::wstring& value) override;

    Orientation getOrientation() const { return orientation; }
    void setOrientation(Orientation value) { orientation = value; }
    // The row under a point in screen coordinates; 0 when not realised.
    uint64_t itemAt(Point point);
    uint64_t itemAt(int x, int y) { return itemAt(Point(static_cast<float>(x), static_cast<float>(y))); }

protected:
    Orientation orientation = Orientation::Horizontal;
};

// A list box with one tooltip per entry.
class ListBoxV2 : public ListBox {
public:
    using ListBox::ListBox;
    ~ListBoxV2() override;

    virtual void createTooltip(bool on);
    virtual bool getTooltip() { return tooltip; }

protected:
    bool tooltip = false;
};

// The preferred size of a horizontal list whose explicit width is narrower than its entries:
// 23 pixels higher, so a scroll bar fits under the row.
Dimension withScrollBarRoom(Dimension size, const Visible& widget, Orientation orientation,
                            uint32_t explicitWidth);

} // namespace Qvist::XUL
