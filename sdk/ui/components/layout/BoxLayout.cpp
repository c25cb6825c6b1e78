#include "ui/components/layout/BoxLayout.h"

#include "ui/components/base/Container.h"
#include "ui/components/layout/FlexShare.h"

#include <algorithm>
#include <vector>

namespace Qvist::XUL {

namespace {

// Calls f(child, minimum, preferred) for each visible child, in order, over a copy of the list.
template <class F> void forEachVisible(RawPtr<Container> container, F f) {
    const std::vector<SmartPtr<Visible>> children = container->getChildren();
    for (const SmartPtr<Visible>& child : children) {
        if (!child->isVisible())
            continue;
        const Dimension min = child->getMinimumSize();
        f(*child, min, child->getPreferredSize());
    }
}

} // namespace

Dimension BoxLayout::getMinimumSize(RawPtr<Container> container) {
    if (valid)
        return fromAxes(minMain, minCross);
    minMain = minCross = prefMain = prefCross = 0;
    totalFlex = 0;
    forEachVisible(container, [&](Visible& child, const Dimension& min, const Dimension& pref) {
        minMain += mainOf(min);
        prefMain += mainOf(pref);
        minCross = std::max(minCross, crossOf(min));
        prefCross = std::max(prefCross, crossOf(pref));
        totalFlex += child.getFlex();
    });
    // Hidden children count for the gaps too.
    if (const size_t count = container->getChildren().size()) {
        const uint32_t gaps = gap * static_cast<uint32_t>(count - 1);
        minMain += gaps;
        prefMain += gaps;
    }
    valid = true;
    return fromAxes(minMain, minCross);
}

Dimension BoxLayout::getPreferredSize(RawPtr<Container> container) {
    getMinimumSize(container);
    return fromAxes(prefMain, prefCross);
}

void BoxLayout::doLayout(RawPtr<Container> container) {
    const Dimension available = container->getAvailableSize();
    const Margins& padding = container->getPadding();
    getMinimumSize(container);

    // The cached minimum across grows to the height laid out last, until the next invalidate.
    uint32_t crossSize = minCross;
    if (minCross <= crossOf(available))
        crossSize = minCross = crossOf(available);

    const uint32_t extra = subtractOrZero(mainOf(available), minMain);
    FlexShare flex(extra, totalFlex);
    const uint32_t offset = totalFlex > 0 ? 0 : extra;
    uint32_t at = 0;
    switch (container->getPacking()) {
    case Packing::End:
        at = offset;
        break;
    case Packing::Center:
        at = offset >> 1;
        break;
    case Packing::Start:
        break;
    }

    const Alignment alignment = container->getAlignment();
    forEachVisible(container, [&](Visible& child, const Dimension& min, const Dimension& pref) {
        uint32_t main = mainOf(min) + flex.grant(child.getFlex());
        if (main < mainOf(pref) && mainOf(pref) - mainOf(min) <= flex.extra())
            main = mainOf(pref);
        flex.take(child.getFlex(), main - mainOf(min));

        uint32_t cross = std::min(crossOf(pref), crossSize);
        uint32_t across = 0;
        switch (alignment) {
        case Alignment::Stretch:
            cross = crossSize;
            break;
        case Alignment::Start:
            break;
        case Alignment::Center:
            across = (crossSize - cross) >> 1;
            break;
        case Alignment::End:
            across = crossSize - cross;
            break;
        }
        child.setActualSize(fromAxes(main, cross));
        const Dimension place = fromAxes(at, across);
        child.setPosition(padding.left + place.width, padding.top + place.height);
        at += main + gap;
    });
}

} // namespace Qvist::XUL
