#include "ui/components/layout/Grid.h"

#include "ui/components/base/Container.h"
#include "ui/components/layout/FlexShare.h"

#include <algorithm>

namespace Qvist::XUL {

namespace {

void raise(std::pair<uint32_t, uint32_t>& extent, uint32_t min, uint32_t pref) {
    extent.first = std::max(extent.first, min);
    extent.second = std::max(extent.second, pref);
}

// Each extent's size: its minimum plus the share, raised to its preferred size when that fits
// in what is left; `next` gives the share of the following one.
template <class Next>
std::vector<uint32_t> distribute(const std::vector<std::pair<uint32_t, uint32_t>>& extents, uint32_t& extra,
                                 Next next) {
    std::vector<uint32_t> sizes;
    for (size_t i = 0; i < extents.size(); ++i) {
        const auto [min, pref] = extents[i];
        uint32_t size = min + next.grant(i);
        if (size < pref && pref - min <= extra)
            size = pref;
        extra = subtractOrZero(extra, size - min);
        next.taken(i, size - min);
        sizes.push_back(size);
    }
    return sizes;
}

} // namespace

Grid::Grid(size_t columns, size_t hgap, size_t vgap)
    : columns(std::max<size_t>(columns, 1)), hgap(hgap), vgap(vgap), columnSizes(this->columns),
      columnFlex(this->columns) {}

Dimension Grid::getMinimumSize(RawPtr<Container> container) {
    if (valid)
        return minimum;
    std::fill(columnSizes.begin(), columnSizes.end(), Extent());
    std::fill(columnFlex.begin(), columnFlex.end(), 0.0f);
    rowSizes.assign(1, Extent());
    totalFlex = 0;
    size_t c = 0, r = 0;
    for (const SmartPtr<Visible>& child : std::vector<SmartPtr<Visible>>(container->getChildren())) {
        if (!child->isVisible())
            continue;
        if (c >= columns) {
            rowSizes.push_back(Extent());
            c = 0;
            ++r;
        }
        const Dimension min = child->getMinimumSize();
        const Dimension pref = child->getPreferredSize();
        raise(columnSizes[c], min.width, pref.width);
        raise(rowSizes[r], min.height, pref.height);
        if (r == 0) {
            columnFlex[c] = child->getFlex();
            totalFlex += columnFlex[c];
        }
        ++c;
    }
    rows = r + 1;
    minimum = preferred =
        Dimension(static_cast<uint32_t>((columns - 1) * hgap), static_cast<uint32_t>((rows - 1) * vgap));
    for (const Extent& column : columnSizes) {
        minimum.width += column.first;
        preferred.width += column.second;
    }
    for (const Extent& row : rowSizes) {
        minimum.height += row.first;
        preferred.height += row.second;
    }
    valid = true;
    return minimum;
}

Dimension Grid::getPreferredSize(RawPtr<Container> container) {
    getMinimumSize(container);
    return preferred;
}

void Grid::doLayout(RawPtr<Container> container) {
    const Dimension available = container->getAvailableSize();
    const Margins& padding = container->getPadding();
    getMinimumSize(container);
    Dimension extra = available - minimum;

    // Columns share the extra width by the flex of the first row.
    const uint32_t x0 = totalFlex > 0 ? 0 : extra.width;
    struct ByFlex {
        FlexShare share;
        const std::vector<float>& flex;
        uint32_t grant(size_t i) const { return share.grant(flex[i]); }
        void taken(size_t i, uint32_t n) { share.take(flex[i], n); }
    } byFlex{FlexShare(extra.width, totalFlex), columnFlex};
    const std::vector<uint32_t> widths = distribute(columnSizes, extra.width, byFlex);

    // Rows share the extra height evenly when stretched; the share is recomputed after every row.
    const bool stretch = container->getAlignment() == Alignment::Stretch;
    const uint32_t y0 = stretch ? 0 : extra.height;
    struct Even {
        uint32_t share;
        uint32_t& extra;
        size_t rows;
        uint32_t grant(size_t) const { return std::min(share, extra); }
        void taken(size_t i, uint32_t) {
            share = i + 1 < rows ? extra / static_cast<uint32_t>(rows - i - 1) : 0;
        }
    } even{stretch ? extra.height / static_cast<uint32_t>(rows) : 0, extra.height, rows};
    const std::vector<uint32_t> heights = distribute(rowSizes, extra.height, even);

    uint32_t startX = 0, y = 0;
    switch (container->getPacking()) {
    case Packing::End:
        startX = x0;
        break;
    case Packing::Center:
        startX = x0 / 2;
        break;
    case Packing::Start:
        break;
    }
    if (container->getAlignment() == Alignment::End)
        y = y0;
    else if (container->getAlignment() == Alignment::Center)
        y = y0 / 2;

    uint32_t x = startX;
    size_t c = 0, r = 0;
    for (const SmartPtr<Visible>& child : std::vector<SmartPtr<Visible>>(container->getChildren())) {
        if (!child->isVisible())
            continue;
        if (c >= columns) {
            x = startX;
            y += heights[r] + static_cast<uint32_t>(vgap);
            c = 0;
            ++r;
        }
        child->setActualSize(Dimension(widths[c], heights[r]));
        child->setPosition(padding.left + x, padding.top + y);
        x += widths[c] + static_cast<uint32_t>(hgap);
        ++c;
    }
}

} // namespace Qvist::XUL
