#include "ui/components/lists/ListBox.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/lists/ListAttributes.h"

namespace Qvist::XUL {

namespace {

constexpr uint32_t kScrollBarRoom = 23;

} // namespace

Dimension withScrollBarRoom(Dimension size, const Visible& widget, Orientation orientation,
                            uint32_t explicitWidth) {
    if (widget.isRealised() && orientation == Orientation::Horizontal && explicitWidth != 0 &&
        explicitWidth < widget.getPeer()->getPreferredSize().width)
        size.height += kScrollBarRoom;
    return size;
}

ListBox::ListBox(SmartPtr<Toolkit> toolkit) : ListBox(toolkit, SmartPtr<ListData>()) {}

ListBox::ListBox(SmartPtr<Toolkit> toolkit, const std::vector<SmartPtr<Image>>& images)
    : ListBox(toolkit, SmartPtr<ListData>(new DefaultListData(images))) {}

ListBox::ListBox(SmartPtr<Toolkit> toolkit, SmartPtr<ListData> model) : ListWidget(toolkit, model) {}

ListBox::~ListBox() = default;

void ListBox::realise() {
    realiseRows("ListBox", false);
}

uint64_t ListBox::itemAt(Point point) {
    ListBoxPeer* p = typedPeer();
    return p ? p->itemAt(point) : 0;
}

Dimension ListBox::getPreferredSize() {
    return withScrollBarRoom(Visible::getPreferredSize(), *this, orientation, preferredSize.width);
}

void ListBox::setAttribute(const std::wstring& key, const std::wstring& value) {
    if (ListAttributes::setSelection(*data, key, value))
        return;
    if (key == L"click") {
        onSelect.emit(ListBoxEventArg(this, static_cast<int>(data->selectedIndex())));
    } else if (key == L"hide" || key == L"show") {
        auto* model = dynamic_cast<DefaultListData*>(data.get());
        if (!model)
            throw KeyError(narrow(L"Cannot set hidden for " + value));
        model->setHidden(value, key == L"hide");
    } else {
        Visible::setAttribute(key, value);
    }
}

ListBoxV2::~ListBoxV2() = default;

void ListBoxV2::createTooltip(bool on) {
    tooltip = on;
    if (ListBoxPeer* p = typedPeer())
        p->createTooltip(on);
}

} // namespace Qvist::XUL
