// A gradient out from a centre to two radii, element "RadialGradientBrush".
#pragma once
#include "dom/GradientBrush.h"

namespace Qvist::Dom {

class RadialGradientBrush : public GradientBrush, public IRadialGradientBrush {
public:
    static const std::string cTypeName;

    void setCenter(float x, float y) override;
    Point getCenter() const override;
    void setGradientOrigin(float x, float y) override;
    Point getGradientOrigin() const override;
    void setRadiusX(float r) override;
    float getRadiusX() const override;
    void setRadiusY(float r) override;
    float getRadiusY() const override;

protected:
    SmartPtr<INode> internalClone() const override;

private:
    friend class NodeFactory;
    explicit RadialGradientBrush(unsigned int type) : GradientBrush(type, &cTypeName) {}
};

} // namespace Qvist::Dom
