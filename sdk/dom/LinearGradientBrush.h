// A gradient along a line from a start to an end point, element "LinearGradientBrush".
#pragma once
#include "dom/GradientBrush.h"

namespace Qvist::Dom {

class LinearGradientBrush : public GradientBrush, public ILinearGradientBrush {
public:
    static const std::string cTypeName;

    void setStartPoint(float x, float y) override;
    Point getStartPoint() const override;
    void setEndPoint(float x, float y) override;
    Point getEndPoint() const override;

protected:
    SmartPtr<INode> internalClone() const override;

private:
    friend class NodeFactory;
    explicit LinearGradientBrush(unsigned int type) : GradientBrush(type, &cTypeName) {}
};

} // namespace Qvist::Dom
