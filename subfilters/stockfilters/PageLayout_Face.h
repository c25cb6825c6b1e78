// The face of an n-up sheet: which cell, by row and column, the i-th page of the sheet takes,
// for a grid of rows by columns walked in one of eight orders.
#pragma once
#include <cstdint>
#include <vector>

class IPageLayout_Face {
public:
    // The face owns what is added and deletes it with itself.
    virtual void addItem(void* item) = 0;
    virtual bool hasRoom() = 0;
    virtual int32_t getItemCount() = 0;
    virtual void* getItem(int32_t index) = 0;
    virtual int32_t getColumn(int32_t cell) = 0;
    virtual int32_t getRow(int32_t cell) = 0;
    virtual void setTag(int64_t tag) = 0;
    virtual void setFlag(bool flag) = 0;
    virtual bool getFlag() = 0;
    virtual int32_t getColumnCount() = 0;
    virtual int32_t getRowCount() = 0;
    virtual ~IPageLayout_Face() = default;
};

// An item the face holds; deleted through its own destructor with the face.
class PageLayout_FaceItem {
public:
    virtual ~PageLayout_FaceItem() = default;
};

// Orders 1 to 4 walk by rows (from the first or the last row, each row from the first or the
// last column), orders 5 to 8 by columns (from the first or the last column, each column from
// the first or the last row). A grid without cells or an order outside 1 to 8 raises
// Qvist::Exception; a cell or item index outside the face raises std::out_of_range.
class PageLayout_Face : public IPageLayout_Face {
public:
    PageLayout_Face(int32_t rows, int32_t columns, int32_t order);
    PageLayout_Face(const PageLayout_Face&) = delete;
    PageLayout_Face& operator=(const PageLayout_Face&) = delete;
    ~PageLayout_Face() override;

    // `item` is a PageLayout_FaceItem.
    void addItem(void* item) override;
    bool hasRoom() override { return itemCount < cellCount; }
    int32_t getItemCount() override { return itemCount; }
    void* getItem(int32_t index) override;
    int32_t getColumn(int32_t cell) override;
    int32_t getRow(int32_t cell) override;
    void setTag(int64_t value) override { tag = value; }
    void setFlag(bool value) override { flag = value; }
    bool getFlag() override { return flag; }
    int32_t getColumnCount() override { return columnCount; }
    int32_t getRowCount() override { return rowCount; }

private:
    int32_t cellIndex(int32_t cell) const;

    int64_t tag = 0;
    std::vector<PageLayout_FaceItem*> items;
    int32_t cellCount;
    int32_t itemCount = 0;
    std::vector<int32_t> columnTable;
    std::vector<int32_t> rowTable;
    int32_t columnCount;
    int32_t rowCount;
    bool flag = false;
};
