// The shape HBox and VBox share: children in a row along a main axis, the gap between them, the
// extra space shared by flex, the group placed by the container's packing and each child across
// the row by its alignment. HBox runs along the width, VBox along the height.
#pragma once
#include "ui/components/base/Layout.h"

#include <cstdint>

namespace Qvist::XUL {

class BoxLayout : public Layout {
public:
    unsigned getGap() const { return gap; }
    // Does not invalidate.
    void setGap(unsigned value) { gap = value; }

    Dimension getMinimumSize(RawPtr<Container> container) override;
    Dimension getPreferredSize(RawPtr<Container> container) override;
    void doLayout(RawPtr<Container> container) override;
    void invalidate() override { valid = false; }

protected:
    BoxLayout(unsigned gap, bool horizontal) : gap(gap), horizontal_(horizontal) {}

    uint32_t gap;
    uint32_t minMain = 0, minCross = 0;
    uint32_t prefMain = 0, prefCross = 0;
    float totalFlex = 0;
    bool valid = false;

private:
    uint32_t mainOf(const Dimension& d) const { return horizontal_ ? d.width : d.height; }
    uint32_t crossOf(const Dimension& d) const { return horizontal_ ? d.height : d.width; }
    Dimension fromAxes(uint32_t main, uint32_t cross) const {
        return horizontal_ ? Dimension(main, cross) : Dimension(cross, main);
    }

    bool horizontal_;
};

class HBox : public BoxLayout {
public:
    explicit HBox(unsigned gap) : BoxLayout(gap, true) {}
};

class VBox : public BoxLayout {
public:
    explicit VBox(unsigned gap) : BoxLayout(gap, false) {}
};

} // namespace Qvist::XUL
