#include "ValueMarker.h"

#include "properties/PropertyValue.h"

#include <algorithm>
#include <iterator>

namespace Qvist::Stock {

namespace {

// The settings the layout subfilters write on the sheets they emit.
const char* const kSheetSettings[] = {
    "PaperSource",
    "PaperSize",
    "PaperType",
    "Orientation",
    "PageForceFrontSide",
    "PageDuplex",
    "CustomPaperSizeWidth",
    "CustomPaperSizeHeight",
    "OverlayImage",
    "Overlay",
    "NegativeImage",
    "MediaSizeWidth",
    "MediaSizeHeight",
    "PageStyle",
    "_2SidePrinting",
};

bool isSheetSetting(const std::string& value) {
    return std::any_of(std::begin(kSheetSettings), std::end(kSheetSettings),
                       [&](const char* name) { return value == name; });
}

} // namespace

void setValueMarker(const SmartPtr<Dom::ScopeNode>& node, const std::string& value) {
    if (!isSheetSetting(value))
        node->setProperty(value, PropertyValue(""), false);
}

} // namespace Qvist::Stock
