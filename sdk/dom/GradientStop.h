// One colour of a gradient at an offset, element "GradientStop" (not a brush).
#pragma once
#include "dom/BrushInterfaces.h"
#include "dom/IntermediateNode.h"

#include <string>

namespace Qvist::Dom {

class GradientStop : public IntermediateNode, public IGradientStop {
public:
    static const std::string cTypeName;

    void setColour(Colour c) override;
    // Channels set for drawing: opaque (alpha 255).
    void setColour(unsigned char r, unsigned char g, unsigned char b) override;
    // Strict, as is the offset; "#RRGGBB" text reads as opaque.
    Colour getColour() const override;
    void setOffset(float offset) override;
    float getOffset() const override;

protected:
    SmartPtr<INode> internalClone() const override;

private:
    friend class NodeFactory;
    explicit GradientStop(unsigned int type) : IntermediateNode(type, &cTypeName) {}
};

} // namespace Qvist::Dom
