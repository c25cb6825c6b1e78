#include "ui/components/lists/DefaultListItem.h"

#include "core/TextConv.h"

namespace Qvist::XUL {

ListItem::~ListItem() = default;

DefaultListItem::DefaultListItem(SmartPtr<Image> image, const std::wstring& id)
    : image(image), id(id), label(image ? widen(image->getId()) : std::wstring()) {}

DefaultListItem::DefaultListItem(const std::wstring& label, SmartPtr<Image> image, const std::wstring& id)
    : image(image), id(id), label(label) {}

DefaultListItem::DefaultListItem(const std::wstring& label, const std::wstring& id) : id(id), label(label) {}

DefaultListItem::~DefaultListItem() = default;

void DefaultListItem::setHidden(bool hidden) {
    state = static_cast<ListItemState>((state & StateDisabled) | (hidden ? StateHidden : StateNormal));
}

} // namespace Qvist::XUL
