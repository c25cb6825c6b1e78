// The ready-made list entry: every property a plain member.
#pragma once
#include "ui/components/lists/ListItem.h"

namespace Qvist::XUL {

class DefaultListItem : public ListItem {
public:
    DefaultListItem() = default;
    // The label is the picture's resource id.
    DefaultListItem(SmartPtr<Image> image, const std::wstring& id);
    DefaultListItem(const std::wstring& label, SmartPtr<Image> image, const std::wstring& id);
    // Note the order: the label first, then the id.
    DefaultListItem(const std::wstring& label, const std::wstring& id);
    DefaultListItem(const DefaultListItem&) = default;
    DefaultListItem& operator=(const DefaultListItem&) = default;
    ~DefaultListItem() override;

    const std::wstring& getId() const override { return id; }
    SmartPtr<Image> getImage() const override { return image; }
    // Black with alpha 0, the default colour, means no mask.
    bool hasMask() const override { return mask.colour() != 0; }
    Colour getMask() const override { return mask; }
    const std::wstring& getLabel() const override { return label; }
    ListItemState getState() const override { return state; }

    void setId(const std::wstring& value) { id = value; }
    void setLabel(const std::wstring& value) { label = value; }
    void setImage(SmartPtr<Image> value) { image = value; }
    void setMask(const Colour& value) { mask = value; }
    void setState(ListItemState value) { state = value; }
    // Sets or clears the hidden bit and keeps the disabled bit.
    void setHidden(bool hidden);

    SmartPtr<Image> image;
    std::wstring id;
    std::wstring label;
    Colour mask;
    ListItemState state = StateNormal;
};

} // namespace Qvist::XUL
