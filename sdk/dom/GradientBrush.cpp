/*
 * Stores the spread and interpolation modes as integer attributes and collects the stops in one
 * container child. addStop finds or makes that container, has the node factory create the stop,
 * fills it in and appends it, so stops keep the order of the calls.
 */
#include "dom/GradientBrush.h"

#include "dom/GradientStop.h"
#include "core/Exceptions.h"
#include "dom/NodeFactory.h"

namespace Qvist::Dom {

namespace {
const char* const kStops = "GradientBrush.GradientStops";
} // namespace

const std::string GradientBrush::cTypeName = "GradientBrush";

SmartPtr<INode> GradientBrush::internalClone() const {
    return new GradientBrush(getType());
}

void GradientBrush::setSpreadMethod(SpreadMethod method) {
    setAttr("SpreadMethod", Attribute(static_cast<int>(method)));
}
// The stored integer is cast without a range check, and a missing attribute raises.
SpreadMethod GradientBrush::getSpreadMethod() const {
    return static_cast<SpreadMethod>(getAttr("SpreadMethod").toInt());
}
void GradientBrush::setColourInterpolationMode(ColourInterpolationMode mode) {
    setAttr("ColorInterpolationMode", Attribute(static_cast<int>(mode)));
}
ColourInterpolationMode GradientBrush::getColourInterpolationMode() const {
    return static_cast<ColourInterpolationMode>(getAttr("ColorInterpolationMode").toInt());
}

void GradientBrush::addStop(unsigned char r, unsigned char g, unsigned char b, float offset) {
    const int at = containsChild(kStops);
    SmartPtr<INode> stops = at >= 0 ? getChild(static_cast<size_t>(at)) : SmartPtr<INode>(new Node(kStops));
    // The result becomes null when the factory's node is not a GradientStop, hence the test before
    // use.
    SmartPtr<GradientStop> stop = NodeFactory::getInstance()->createNodeInstance(GradientStop::cTypeName);
    if (!stop)
        throw NodeFactoryException("GradientStop is not a gradient stop class");
    stop->setColour(r, g, b);
    stop->setOffset(offset);
    stops->addChild(stop);
    // A new container is attached last, so an exception while the stop is made leaves the brush
    // without an empty container. Second and later stops find it at index 0 or above and skip
    // this.
    if (at < 0)
        addChild(stops);
}

} // namespace Qvist::Dom
