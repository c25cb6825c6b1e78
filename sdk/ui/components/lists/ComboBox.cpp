#include "ui/components/lists/ComboBox.h"

#include "ui/components/lists/DefaultListData.h"
#include "ui/components/lists/ListAttributes.h"

#include <algorithm>

namespace Qvist::XUL {

ComboBox::ComboBox(SmartPtr<Toolkit> toolkit) : ComboBox(toolkit, SmartPtr<ListData>()) {}

ComboBox::ComboBox(SmartPtr<Toolkit> toolkit,
                   const std::vector<std::pair<std::wstring, std::wstring>>& entries)
    : ComboBox(toolkit, SmartPtr<ListData>(new DefaultListData(entries))) {}

ComboBox::ComboBox(SmartPtr<Toolkit> toolkit, SmartPtr<ListData> model) : ListWidget(toolkit, model) {}

ComboBox::~ComboBox() = default;

void ComboBox::realise() {
    // The update after each insert lets the peer take hidden entries out again.
    ComboBoxPeer* p = realiseRows("ComboBox", true);
    if (p && droppedHeight > 0)
        p->setDroppedHeight(droppedHeight);
}

Dimension ComboBox::getMinimumSize() {
    Dimension size = Visible::getMinimumSize();
    ComboBoxPeer* p = typedPeer();
    // An explicit minimum width holds as it is.
    if (!p || minimumSize.width)
        return size;
    uint32_t whole = p->getWidestEntryWidth() + margins.left + margins.right;
    // A given width replaces the measured one, margins included.
    if (preferredSize.width)
        whole = std::min(whole, preferredSize.width);
    size.width = std::max(size.width, whole);
    return size;
}

void ComboBox::setDroppedHeight(int rows) {
    droppedHeight = rows;
    if (ComboBoxPeer* p = typedPeer())
        p->setDroppedHeight(rows);
}

void ComboBox::setDroppedSize(const Dimension& size) {
    droppedSize = size;
    if (ComboBoxPeer* p = typedPeer())
        p->setDroppedSize(size);
}

void ComboBox::setAttribute(const std::wstring& key, const std::wstring& value) {
    if (ListAttributes::setSelection(*data, key, value))
        return;
    if (key == L"click")
        onSelect.emit(EventArg<ComboBox>(this, data->selectedIndex()));
    else
        Visible::setAttribute(key, value);
}

} // namespace Qvist::XUL
