#include "paper/AutoZoom.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Qvist {

namespace {

struct Grid {
    int across;
    int down;
    bool sideways; // the pages lie across the sheet
};

// The n-up values the zoom knows; any other puts nothing on the sheet.
const std::map<std::string, Grid>& grids() {
    static const std::map<std::string, Grid> table = {
        {"None", {1, 1, false}}, {"_2in1", {2, 1, true}},  {"_4in1", {2, 2, false}},  {"_6in1", {3, 2, true}},
        {"_8in1", {4, 2, true}}, {"_9in1", {3, 3, false}}, {"_16in1", {4, 4, false}},
    };
    return table;
}

int nearestHalfDown(double percent) {
    return static_cast<int>(std::ceil(percent - 0.5));
}

} // namespace

ZoomScales autoZoom(const ZoomLayout& layout) {
    const double customWidth = layout.document.width - layout.custom.left - layout.custom.right;
    const double customHeight = layout.document.height - layout.custom.top - layout.custom.bottom;
    const double driverWidth =
        layout.document.width - layout.documentDriver.left - layout.documentDriver.right;
    const double driverHeight =
        layout.document.height - layout.documentDriver.top - layout.documentDriver.bottom;
    const double printableWidth = layout.sheet.width - layout.sheetDriver.left - layout.sheetDriver.right;
    const double printableHeight = layout.sheet.height - layout.sheetDriver.top - layout.sheetDriver.bottom;
    auto grid = grids().find(layout.nup);
    if (grid == grids().end())
        return {0, 0};
    if (customWidth <= 0 || customHeight <= 0 || driverWidth <= 0 || driverHeight <= 0 ||
        printableWidth <= 0 || printableHeight <= 0)
        return {};
    // The sheet's side across which the pages are counted, and the other.
    double across = printableWidth, down = printableHeight;
    double columns = grid->second.across, rows = grid->second.down;
    if (grid->second.sideways)
        std::swap(across, down);
    if (layout.booklet && layout.nup == "None") {
        // Two pages side by side on the turned sheet.
        across = printableHeight;
        down = printableWidth;
        columns = 2;
        rows = 1;
    } else if (layout.booklet && layout.nup == "_2in1") {
        // Four pages on the sheet.
        across = printableWidth;
        down = printableHeight;
        columns = 2;
        rows = 2;
    }
    const double square = std::min(across / (columns * customWidth), down / (rows * customHeight)) * 100;
    const double zoom = std::min(across / (columns * driverWidth), down / (rows * driverHeight)) * 100;
    return {nearestHalfDown(square), nearestHalfDown(zoom)};
}

} // namespace Qvist
