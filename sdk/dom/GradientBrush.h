// The gradient brush base, element "GradientBrush": spread method, colour interpolation and
// the stops in the "GradientBrush.GradientStops" property element.
#pragma once
#include "dom/Brush.h"

namespace Qvist::Dom {

class GradientBrush : public Brush, public virtual IGradientBrush {
public:
    static const std::string cTypeName;

    void setSpreadMethod(SpreadMethod method) override;
    SpreadMethod getSpreadMethod() const override;
    void setColourInterpolationMode(ColourInterpolationMode mode) override;
    ColourInterpolationMode getColourInterpolationMode() const override;
    // Appends an opaque stop of those channels at the offset to the stops container, which
    // is made (and added as the last child) on the first stop and reused after.
    void addStop(unsigned char r, unsigned char g, unsigned char b, float offset) override;

protected:
    GradientBrush(unsigned int type, const std::string& name) : Brush(type, name) {}
    GradientBrush(unsigned int type, const std::string* className) : Brush(type, className) {}
    SmartPtr<INode> internalClone() const override;

private:
    friend class NodeFactory;
    explicit GradientBrush(unsigned int type) : Brush(type, &cTypeName) {}
};

} // namespace Qvist::Dom
