/*
 * Holds one stop's colour and offset as node attributes. Both colour setters meet in the Colour
 * overload, which hands over to the shared colour access.
 */
#include "dom/GradientStop.h"

#include "dom/PageElementAccess.h"

namespace Qvist::Dom {

const std::string GradientStop::cTypeName = "GradientStop";

SmartPtr<INode> GradientStop::internalClone() const {
    return new GradientStop(getType());
}

void GradientStop::setColour(Colour c) {
    PageElementAccess::setColour(*this, c);
}
void GradientStop::setColour(unsigned char r, unsigned char g, unsigned char b) {
    setColour(Colour(r, g, b, 255));
}
Colour GradientStop::getColour() const {
    return PageElementAccess::getColour(*this);
}
// The offset is stored as a double without clamping, so a value such as 1.5 is kept as given.
void GradientStop::setOffset(float offset) {
    setAttr("Offset", Attribute(static_cast<double>(offset)));
}
float GradientStop::getOffset() const {
    return getAttr("Offset").toFloat();
}

} // namespace Qvist::Dom
