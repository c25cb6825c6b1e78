#include "PageLayout_Face.h"

#include "core/Exception.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// The face's cells in index order, each as its row and column digits: "00 01 10 11".
std::string cells(int rows, int columns, int order) {
    PageLayout_Face face(rows, columns, order);
    std::string out;
    for (int i = 0; i < rows * columns; ++i)
        out += (i ? " " : "") + std::to_string(face.getRow(i)) + std::to_string(face.getColumn(i));
    return out;
}

TEST(PageLayout_FaceTest, EachOrderWalksTheGridItsWay) {
    struct Case {
        int rows, columns, order;
        const char* cells;
    };
    const Case cases[] = {
        {2, 2, 1, "00 01 10 11"},
        {2, 2, 8, "11 01 10 00"},
        {1, 4, 5, "00 01 02 03"}, // by columns in one row: as order 1
        // 2 x 3: by rows from the first or last row, each from the first or last column ...
        {2, 3, 1, "00 01 02 10 11 12"},
        {2, 3, 2, "10 11 12 00 01 02"},
        {2, 3, 3, "02 01 00 12 11 10"},
        {2, 3, 4, "12 11 10 02 01 00"},
        // ... then by columns from the first or last column, each from the first or last row.
        {2, 3, 5, "00 10 01 11 02 12"},
        {2, 3, 6, "02 12 01 11 00 10"},
        {2, 3, 7, "10 00 11 01 12 02"},
        {2, 3, 8, "12 02 11 01 10 00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cells(c.rows, c.columns, c.order), c.cells)
            << c.rows << " x " << c.columns << " in order " << c.order;
}

struct CountedItem : PageLayout_FaceItem {
    explicit CountedItem(int& deleted) : deleted(deleted) {}
    ~CountedItem() override { ++deleted; }
    int& deleted;
};

TEST(PageLayout_FaceTest, ItHasRoomUntilEveryCellHoldsAnItemAndDeletesItsItems) {
    int deleted = 0;
    {
        PageLayout_Face face(2, 3, 1);
        EXPECT_EQ(face.getRowCount(), 2);
        EXPECT_EQ(face.getColumnCount(), 3);
        for (int held = 0; held < 6; ++held) {
            EXPECT_TRUE(face.hasRoom()) << held << " items";
            face.addItem(new CountedItem(deleted));
            EXPECT_EQ(face.getItemCount(), held + 1);
        }
        EXPECT_FALSE(face.hasRoom());
        EXPECT_NE(face.getItem(5), nullptr);
        EXPECT_FALSE(face.getFlag());
        face.setFlag(true);
        EXPECT_TRUE(face.getFlag());
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 6);
}

TEST(PageLayout_FaceTest, AFaceWithoutCellsOrWithAnUnknownOrderIsRefused) {
    const int bad[][3] = {{2, 2, 0}, {2, 2, 9}, {0, 3, 1}, {3, 0, 1}, {-1, 2, 1}, {65536, 65536, 1}};
    for (const auto& b : bad)
        EXPECT_THROW(PageLayout_Face(b[0], b[1], b[2]), Qvist::Exception)
            << b[0] << " x " << b[1] << " order " << b[2];
}

TEST(PageLayout_FaceTest, ACellOrItemOutsideTheFaceIsOutOfRange) {
    PageLayout_Face face(2, 3, 1);
    EXPECT_THROW(face.getColumn(6), std::out_of_range);
    EXPECT_THROW(face.getRow(-1), std::out_of_range);
    EXPECT_THROW(face.getItem(0), std::out_of_range);
    EXPECT_EQ(face.getColumn(5), 2);
}

} // namespace
