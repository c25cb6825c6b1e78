// One row of the image-quality profile list: a profile (or an empty user slot) with its shown
// name, its picture and its type and sort order. Rows are values; a copy shares the picture.
#pragma once
#include "core/Colour.h"
#include "core/SmartPtr.h"
#include "resources/Image.h"
#include "ui/components/lists/ListItem.h"

#include <string>

class ImageQualityListItem : public Qvist::XUL::ListItem {
public:
    ImageQualityListItem() = default;
    ImageQualityListItem(Qvist::XUL::ListItemState state, std::wstring id, std::wstring label,
                         Qvist::SmartPtr<Qvist::Image> image, std::wstring type, int order);
    ~ImageQualityListItem() override;
    // Rows move without copying their texts (sorting and rebuilding the list move them often).
    ImageQualityListItem(const ImageQualityListItem&) = default;
    ImageQualityListItem(ImageQualityListItem&&) noexcept = default;
    ImageQualityListItem& operator=(const ImageQualityListItem&) = default;
    ImageQualityListItem& operator=(ImageQualityListItem&&) noexcept = default;

    const std::wstring& getId() const override { return id; }
    Qvist::SmartPtr<Qvist::Image> getImage() const override { return image; }
    bool hasMask() const override { return true; }
    // Pure red marks the pictures' transparent pixels.
    Qvist::Colour getMask() const override { return Qvist::Colour(255, 0, 0, 0); }
    const std::wstring& getLabel() const override { return label; }
    Qvist::XUL::ListItemState getState() const override { return state; }

    Qvist::XUL::ListItemState state = Qvist::XUL::StateNormal;
    std::wstring id;
    std::wstring label;
    Qvist::SmartPtr<Qvist::Image> image;
    std::wstring type;
    int order = 0;
};
