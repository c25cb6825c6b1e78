/*
 * Builds a list row from its values, moving the texts and the picture in, and defines the row's
 * virtual destructor outside the header.
 */
#include "ImageQualityListItem.h"

#include <utility>

using namespace Qvist;

ImageQualityListItem::ImageQualityListItem(XUL::ListItemState state, std::wstring id, std::wstring label,
                                           SmartPtr<Image> image, std::wstring type, int order)
    : state(state), id(std::move(id)), label(std::move(label)), image(std::move(image)),
      type(std::move(type)), order(order) {}

ImageQualityListItem::~ImageQualityListItem() = default;
