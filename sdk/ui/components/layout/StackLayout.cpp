#include "ui/components/layout/StackLayout.h"

#include "ui/components/base/Container.h"

#include <algorithm>
#include <vector>

namespace Qvist::XUL {

Dimension StackLayout::getMinimumSize(RawPtr<Container> container) {
    if (valid)
        return minimum;
    minimum = preferred = Dimension();
    for (const SmartPtr<Visible>& child : std::vector<SmartPtr<Visible>>(container->getChildren())) {
        const Dimension min = child->getMinimumSize();
        const Dimension pref = child->getPreferredSize();
        minimum = Dimension(std::max(minimum.width, min.width), std::max(minimum.height, min.height));
        preferred = Dimension(std::max(preferred.width, pref.width), std::max(preferred.height, pref.height));
    }
    valid = true;
    return minimum;
}

Dimension StackLayout::getPreferredSize(RawPtr<Container> container) {
    getMinimumSize(container);
    return preferred;
}

void StackLayout::doLayout(RawPtr<Container> container) {
    const Dimension size = container->getActualSize();
    const Margins& padding = container->getPadding();
    getMinimumSize(container);
    if (minimum.width <= size.width)
        minimum.width = size.width;
    if (minimum.height <= size.height)
        minimum.height = size.height;
    const Dimension area(std::max(minimum.width, size.width), std::max(minimum.height, size.height));
    for (const SmartPtr<Visible>& child : std::vector<SmartPtr<Visible>>(container->getChildren())) {
        const Dimension m = child->getMinimumSize();
        const Dimension room = area - m;
        Dimension childSize = m;
        Position offset;
        switch (container->getAlignment()) {
        case Alignment::Stretch:
            childSize = area;
            break;
        case Alignment::Start:
            break;
        case Alignment::Center:
            offset = Position(room.width / 2, room.height / 2);
            break;
        case Alignment::End:
            offset = Position(room.width, room.height);
            break;
        default:
            childSize = Dimension();
            break;
        }
        child->setActualSize(childSize);
        child->setPosition(padding.left + offset.x, padding.top + offset.y);
    }
}

} // namespace Qvist::XUL
