/*
 * Keeps the gradient's two ends as the attributes StartPoint and EndPoint, read back as points on
 * each call, so the brush has no fields to keep in step.
 */
#include "dom/LinearGradientBrush.h"

#include "dom/PageElementAccess.h"

namespace Qvist::Dom {

const std::string LinearGradientBrush::cTypeName = "LinearGradientBrush";

SmartPtr<INode> LinearGradientBrush::internalClone() const {
    // Only the type is handed over; no attribute is copied at this step.
    return new LinearGradientBrush(getType());
}

void LinearGradientBrush::setStartPoint(float x, float y) {
    PageElementAccess::setPoint(*this, "StartPoint", x, y);
}
Point LinearGradientBrush::getStartPoint() const {
    return getAttr("StartPoint").toPoint();
}
void LinearGradientBrush::setEndPoint(float x, float y) {
    PageElementAccess::setPoint(*this, "EndPoint", x, y);
}
Point LinearGradientBrush::getEndPoint() const {
    return getAttr("EndPoint").toPoint();
}

} // namespace Qvist::Dom
