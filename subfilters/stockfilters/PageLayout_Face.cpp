/*
 * Maps the running index of a page to a row and a column of the grid. The constructor checks the
 * grid and the order, then fills two tables once; the lookups only check the index and read them.
 * Items are kept apart from the tables, in the order they were added, and their count against the
 * cell count tells whether room is left.
 */
#include "PageLayout_Face.h"

#include "core/Exception.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace {

int32_t checkedCells(int32_t rows, int32_t columns, int32_t order) {
    // The product is taken in 64 bits, so 65536 by 65536 is refused here instead of overflowing,
    // and the plain product returned below fits.
    if (rows <= 0 || columns <= 0 || int64_t(rows) * columns > std::numeric_limits<int32_t>::max())
        throw Qvist::Exception("PageLayout_Face", "a face of " + std::to_string(rows) + " rows and " +
                                                      std::to_string(columns) + " columns has no cells");
    if (order < 1 || order > 8)
        throw Qvist::Exception("PageLayout_Face", "no cell order " + std::to_string(order));
    return rows * columns;
}

} // namespace

PageLayout_Face::PageLayout_Face(int32_t rows, int32_t columns, int32_t order)
    : cellCount(checkedCells(rows, columns, order)), columnCount(columns), rowCount(rows) {
    items.reserve(cellCount);
    rowTable.resize(cellCount);
    columnTable.resize(cellCount);
    const int32_t R = rows, C = columns;
    for (int32_t i = 0; i < cellCount; ++i) {
        // Orders 1 to 4 run along the rows, 5 to 8 down the columns.
        const bool byRows = order <= 4;
        // For 2 rows and 3 columns, index 4 by rows gives along 1 and across 1, so order 1 takes
        // row 1, column 1; by columns it gives along 0 and across 2, so order 5 takes row 0,
        // column 2.
        const int32_t along = byRows ? i % C : i % R;  // the place within the row or column
        const int32_t across = byRows ? i / C : i / R; // which row or column
        switch (order) {
        case 1:
            rowTable[i] = across, columnTable[i] = along;
            break;
        case 2:
            rowTable[i] = R - 1 - across, columnTable[i] = along;
            break;
        case 3:
            rowTable[i] = across, columnTable[i] = C - 1 - along;
            break;
        case 4:
            rowTable[i] = R - 1 - across, columnTable[i] = C - 1 - along;
            break;
        case 5:
            rowTable[i] = along, columnTable[i] = across;
            break;
        case 6:
            rowTable[i] = along, columnTable[i] = C - 1 - across;
            break;
        case 7:
            rowTable[i] = R - 1 - along, columnTable[i] = across;
            break;
        // Order 8, the only one left because checkedCells has refused all others.
        default:
            rowTable[i] = R - 1 - along, columnTable[i] = C - 1 - across;
            break;
        }
    }
}

PageLayout_Face::~PageLayout_Face() {
    for (PageLayout_FaceItem* item : items)
        delete item;
}

void PageLayout_Face::addItem(void* item) {
    // The cast is unchecked and the destructor deletes through the result, so the pointer must
    // have been a PageLayout_FaceItem pointer.
    items.push_back(static_cast<PageLayout_FaceItem*>(item));
    itemCount = static_cast<int32_t>(items.size());
}

void* PageLayout_Face::getItem(int32_t index) {
    if (index < 0 || index >= itemCount)
        throw std::out_of_range("PageLayout_Face: no item " + std::to_string(index));
    return items[index];
}

int32_t PageLayout_Face::cellIndex(int32_t cell) const {
    if (cell < 0 || cell >= cellCount)
        throw std::out_of_range("PageLayout_Face: no cell " + std::to_string(cell));
    return cell;
}

int32_t PageLayout_Face::getColumn(int32_t cell) {
    return columnTable[cellIndex(cell)];
}

int32_t PageLayout_Face::getRow(int32_t cell) {
    return rowTable[cellIndex(cell)];
}
