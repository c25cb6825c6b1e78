// A single-selection list whose rows the toolkit draws itself: a picture and a label per row,
// and a hook through which a program recolours any row while it is drawn.
#pragma once
#include "ui/components/Orientation.h"
#include "ui/components/lists/ListWidget.h"
#include "ui/components/peers/RichListPeer.h"

namespace Qvist::XUL {

class RichList;

// What the peer is about to paint for one row; slots may change the colours.
class RichListItemRenderAttrib : public virtual Base {
public:
    RichList* list = nullptr;
    ListItem* item = nullptr;
    Colour background;
    Colour foreground;
};

class RichList : public ListWidget<RichListPeer> {
public:
    // A row was chosen; the var data is its model index.
    Signal<EventArg<RichList>> onSelect;
    // Raised by the peer for every row it draws, before drawing.
    Signal<RichListItemRenderAttrib&> onRenderItem;

    explicit RichList(SmartPtr<Toolkit> toolkit);
    RichList(SmartPtr<Toolkit> toolkit, SmartPtr<ListData> data);
    ~RichList() override;

    void realise() override;
    void setAttribute(const std::wstring& key, const std::wstring& value) override;
    Orientation getOrientation() const { return orientation; }

protected:
    Orientation orientation = Orientation::Vertical;
};

} // namespace Qvist::XUL
