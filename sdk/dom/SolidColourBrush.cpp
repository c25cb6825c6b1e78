#include "dom/SolidColourBrush.h"

#include "dom/PageElementAccess.h"

namespace Qvist::Dom {

const std::string SolidColourBrush::cTypeName = "SolidColorBrush";

SmartPtr<INode> SolidColourBrush::internalClone() const {
    return new SolidColourBrush(getType());
}

void SolidColourBrush::setColour(Colour c) {
    PageElementAccess::setColour(*this, c);
}
void SolidColourBrush::setColour(unsigned char r, unsigned char g, unsigned char b) {
    setColour(r, g, b, 255);
}
void SolidColourBrush::setColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    setColour(Colour(r, g, b, a));
}
Colour SolidColourBrush::getColour() const {
    return PageElementAccess::getColour(*this);
}

} // namespace Qvist::Dom
