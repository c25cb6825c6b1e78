#include "dom/VisualBrush.h"

#include "dom/PageElementAccess.h"

namespace Qvist::Dom {

namespace {
const char* const kVisual = "VisualBrush.Visual";
}

const std::string VisualBrush::cTypeName = "VisualBrush";

SmartPtr<INode> VisualBrush::internalClone() const {
    return new VisualBrush(getType());
}

void VisualBrush::setTileMode(int mode) {
    setAttr("TileMode", Attribute(mode));
}
int VisualBrush::getTileMode() const {
    return static_cast<int>(getAttr("TileMode").toInt());
}
void VisualBrush::setTransform(float m11, float m12, float m21, float m22, float dx, float dy) {
    setAttr("Transform", Attribute(Matrix(m11, m12, m21, m22, dx, dy)));
}
void VisualBrush::setTransform(const float values[6]) {
    setTransform(values[0], values[1], values[2], values[3], values[4], values[5]);
}
Matrix VisualBrush::getTransform() const {
    return getAttr("Transform").toMatrix();
}
void VisualBrush::setViewBox(float x, float y, float width, float height) {
    setAttr("Viewbox", Attribute(Rect(x, y, width, height)));
}
Rect VisualBrush::getViewBox() const {
    return getAttr("Viewbox").toRect();
}
void VisualBrush::setViewPort(float x, float y, float width, float height) {
    setAttr("Viewport", Attribute(Rect(x, y, width, height)));
}
Rect VisualBrush::getViewPort() const {
    return getAttr("Viewport").toRect();
}
void VisualBrush::setVisual(SmartPtr<INode> visual) {
    PageElementAccess::setPropertyElement(*this, kVisual, visual);
}
SmartPtr<INode> VisualBrush::getVisual() const {
    return PageElementAccess::getPropertyElement(*this, kVisual);
}

} // namespace Qvist::Dom
