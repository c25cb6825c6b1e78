/*
 * Keeps the canvas state in the node itself: clip and render transform as attributes, the opacity
 * mask as a property element. The three clip setters write one shared "Clip" attribute, so the
 * clip getters convert whichever form was stored last. The transform setters all end in the Matrix
 * overload, which goes through put.
 */
#include "dom/Canvas.h"

#include "dom/PageElementAccess.h"

#include <string>
#include <utility>

namespace Qvist::Dom {

namespace {
const char* const kClip = "Clip";
const char* const kClipElement = "Canvas.Clip";
const char* const kOpacityMask = "Canvas.OpacityMask";
const char* const kRenderTransform = "RenderTransform";
// Both forms of the name come from one literal, because put needs them to agree.
const std::string kRenderTransformName = kRenderTransform;
const PageElementAccess::ConstantName kRenderTransformConstant(kRenderTransform);

// Sets the attribute to a value made for it, moved in where setAttr would copy it.
void put(Canvas& canvas, const std::string& name, const PageElementAccess::ConstantName& constant,
         Attribute&& value) {
    // The append does not search for the name, so it may run only when the name is absent; a
    // present value is overwritten in place. If name and constant differed, the test would check
    // one attribute and the append would write another.
    if (canvas.containsAttr(name))
        canvas.getAttr(name) = std::move(value);
    else
        constant.append(canvas, std::move(value));
}
} // namespace

const std::string Canvas::cTypeName = "Canvas";

SmartPtr<INode> Canvas::internalClone() const {
    return new Canvas(getType());
}

void Canvas::setClipRegion(SmartPtr<Path> path) {
    if (path)
        setAttr(kClip, Attribute(static_cast<RefCount*>(path.get())));
}

void Canvas::setClipRegion(const std::string& data) {
    // Removed before the empty test, so empty text still drops the property element, while a
    // "Clip" attribute already there stays.
    PageElementAccess::removePropertyElement(*this, kClipElement);
    if (!data.empty())
        setAttr(kClip, Attribute(data));
}

void Canvas::setClipRegion(float x, float y, float width, float height) {
    PageElementAccess::removePropertyElement(*this, kClipElement);
    setAttr(kClip, Attribute(Rect(x, y, width, height)));
}

Rect Canvas::getClipRegionRect() const {
    return PageElementAccess::valueOr(*this, kClip, Rect(), &Attribute::toRect);
}

std::string Canvas::getClipRegionString() const {
    return PageElementAccess::valueOr(*this, kClip, std::string(), &Attribute::toString);
}

SmartPtr<Path> Canvas::getClipRegionPathGeometry() const {
    return PageElementAccess::valueOr(*this, kClip, SmartPtr<Path>(), &Attribute::toPath);
}

void Canvas::setOpacity(float opacity) {
    PageElementAccess::setOpacity(*this, opacity);
}
float Canvas::getOpacity() const {
    return PageElementAccess::getOpacity(*this);
}

void Canvas::setOpacityMask(SmartPtr<INode> mask) {
    PageElementAccess::setPropertyElement(*this, kOpacityMask, mask);
}
SmartPtr<INode> Canvas::getOpacityMask() const {
    return PageElementAccess::getPropertyElement(*this, kOpacityMask);
}

void Canvas::setRenderTransform(const Matrix& m) {
    put(*this, kRenderTransformName, kRenderTransformConstant, Attribute(m));
}
void Canvas::setRenderTransform(float m11, float m12, float m21, float m22, float dx, float dy) {
    setRenderTransform(Matrix(m11, m12, m21, m22, dx, dy));
}
// Order is m11, m12, m21, m22, dx, dy: {1, 0, 0, 1, 10, 20} gives dx 10 and dy 20. The language
// does not enforce the bound of 6, so the caller must supply six values.
void Canvas::setRenderTransform(const float values[6]) {
    setRenderTransform(Matrix(values[0], values[1], values[2], values[3], values[4], values[5]));
}
Matrix Canvas::getRenderTransform() const {
    return PageElementAccess::valueOr(*this, kRenderTransform, Matrix(), &Attribute::toMatrix);
}

} // namespace Qvist::Dom
