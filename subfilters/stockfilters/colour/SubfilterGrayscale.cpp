/*
 * Supplies the greying steps that the path and glyph subfilters apply to their elements: startJob
 * sets the switch and the weights, and the two helpers use those weights to change a brush or an
 * attribute in place.
 */
#include "colour/SubfilterGrayscale.h"

#include "colour/ColourValue.h"
#include "colour/GrayWeights.h"

#include "dom/SolidColourBrush.h"
#include "properties/PropertyValue.h"

using namespace Qvist;

SubfilterGrayscale::SubfilterGrayscale(std::string name, SmartPtr<Controller> controller)
    : SubfilterCore(std::move(name), PER_PAGE, std::move(controller)) {}

void SubfilterGrayscale::startJob() {
    setEnabled(getJob("Color") == PropertyValue("Black-White"));
    grayFunc = Stock::jobGrayWeights(*this);
}

void SubfilterGrayscale::grayscaleBrush(const SmartPtr<Dom::Brush>& brush) const {
    auto* solid = dynamic_cast<Dom::SolidColourBrush*>(brush.get());
    if (!solid)
        return;
    if (std::optional<Colour> c = Stock::colourAttributeOf(*solid, "Color"))
        solid->setColour(c->toGrayscale(grayFunc));
}

// The result tells whether the attribute exists, not whether it was greyed, so a value that is no
// colour also keeps callers from going on to the brush.
bool SubfilterGrayscale::grayscaleAttribute(Dom::INode& element, const char* name) const {
    if (!element.containsAttr(name))
        return false;
    if (std::optional<Colour> c = Stock::colourAttributeOf(element, name))
        element.setAttr(name, Dom::Attribute(c->toGrayscale(grayFunc)));
    return true;
}
