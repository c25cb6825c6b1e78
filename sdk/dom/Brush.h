// The brush base, element "Brush": what every brush shares, its opacity.
#pragma once
#include "dom/BrushInterfaces.h"
#include "dom/IntermediateNode.h"

#include <string>

namespace Qvist::Dom {

class Brush : public IntermediateNode, public virtual IBrush {
public:
    static const std::string cTypeName;

    void setOpacity(float opacity) override;
    float getOpacity() const override;

protected:
    Brush(unsigned int type, const std::string& name) : IntermediateNode(type, name) {}
    Brush(unsigned int type, const std::string* className) : IntermediateNode(type, className) {}
    SmartPtr<INode> internalClone() const override;

private:
    friend class NodeFactory;
    explicit Brush(unsigned int type) : IntermediateNode(type, &cTypeName) {}
};

// A new "SolidColorBrush" from the node factory, without a colour; null when the factory's
// class for that name is not a solid colour brush.
class SolidColourBrush;
SmartPtr<SolidColourBrush> createSolidColourBrush();

} // namespace Qvist::Dom
