// A row of a list view: a list entry with one text per column.
#pragma once
#include "ui/components/lists/ListItem.h"

#include <vector>

namespace Qvist::XUL {

class ListViewItem : public ListItem {
public:
    ~ListViewItem() override;
    // The texts, first column first.
    virtual std::vector<std::wstring> getData() const = 0;
};

class DefaultListViewItem : public ListViewItem {
public:
    DefaultListViewItem(const std::wstring& id, SmartPtr<Image> image, std::vector<std::wstring> data);
    DefaultListViewItem(const DefaultListViewItem&) = default;
    DefaultListViewItem& operator=(const DefaultListViewItem&) = default;
    ~DefaultListViewItem() override;

    const std::wstring& getId() const override { return id; }
    SmartPtr<Image> getImage() const override { return image; }
    bool hasMask() const override { return mask.colour() != 0; }
    Colour getMask() const override { return mask; }
    // The first column's text; empty for a row without texts.
    const std::wstring& getLabel() const override;
    // Rows of a list view are always shown and selectable.
    ListItemState getState() const override { return StateNormal; }
    std::vector<std::wstring> getData() const override { return data; }
    void setMask(const Colour& value) { mask = value; }

    std::wstring id;
    SmartPtr<Image> image;
    std::vector<std::wstring> data;
    Colour mask;
};

} // namespace Qvist::XUL
