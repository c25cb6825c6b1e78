// Children row by row in a fixed number of columns: each column as wide as its widest child,
// each row as high as its highest, extra width shared by the flex of the first row's children.
#pragma once
#include "ui/components/base/Layout.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Qvist::XUL {

class Grid : public Layout {
public:
    // A grid has at least one column, also when asked for none.
    Grid(size_t columns, size_t hgap, size_t vgap);

    size_t getCol() const { return columns; }
    size_t getHGap() const { return hgap; }
    size_t getVGap() const { return vgap; }

    // Column widths and row heights come from the current children alone.
    Dimension getMinimumSize(RawPtr<Container> container) override;
    Dimension getPreferredSize(RawPtr<Container> container) override;
    void doLayout(RawPtr<Container> container) override;
    void invalidate() override { valid = false; }

private:
    // (minimum, preferred)
    typedef std::pair<uint32_t, uint32_t> Extent;

    size_t columns;
    size_t rows = 1;
    size_t hgap;
    size_t vgap;
    Dimension minimum;
    Dimension preferred;
    std::vector<Extent> columnSizes;
    std::vector<Extent> rowSizes;
    float totalFlex = 0;
    std::vector<float> columnFlex;
    bool valid = false;
};

} // namespace Qvist::XUL
