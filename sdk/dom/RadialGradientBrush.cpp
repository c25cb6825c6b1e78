#include "dom/RadialGradientBrush.h"

#include "dom/PageElementAccess.h"

namespace Qvist::Dom {

const std::string RadialGradientBrush::cTypeName = "RadialGradientBrush";

SmartPtr<INode> RadialGradientBrush::internalClone() const {
    return new RadialGradientBrush(getType());
}

void RadialGradientBrush::setCenter(float x, float y) {
    PageElementAccess::setPoint(*this, "Center", x, y);
}
Point RadialGradientBrush::getCenter() const {
    return getAttr("Center").toPoint();
}
void RadialGradientBrush::setGradientOrigin(float x, float y) {
    PageElementAccess::setPoint(*this, "GradientOrigin", x, y);
}
Point RadialGradientBrush::getGradientOrigin() const {
    return getAttr("GradientOrigin").toPoint();
}
void RadialGradientBrush::setRadiusX(float r) {
    PageElementAccess::setDouble(*this, "RadiusX", r);
}
float RadialGradientBrush::getRadiusX() const {
    return getAttr("RadiusX").toFloat();
}
void RadialGradientBrush::setRadiusY(float r) {
    PageElementAccess::setDouble(*this, "RadiusY", r);
}
float RadialGradientBrush::getRadiusY() const {
    return getAttr("RadiusY").toFloat();
}

} // namespace Qvist::Dom
