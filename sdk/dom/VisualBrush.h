// A brush that paints a subtree as a pattern, element "VisualBrush".
#pragma once
#include "dom/Brush.h"

namespace Qvist::Dom {

// Tile mode, transform, viewbox and viewport are strict; the viewbox and viewport carry no
// units attribute.
class VisualBrush : public Brush, public IVisualBrush {
public:
    static const std::string cTypeName;

    void setTileMode(int mode) override;
    int getTileMode() const override;
    void setTransform(float m11, float m12, float m21, float m22, float dx, float dy) override;
    void setTransform(const float values[6]) override;
    Matrix getTransform() const override;
    void setViewBox(float x, float y, float width, float height) override;
    Rect getViewBox() const override;
    void setViewPort(float x, float y, float width, float height) override;
    Rect getViewPort() const override;
    // The "VisualBrush.Visual" property element.
    void setVisual(SmartPtr<INode> visual) override;
    SmartPtr<INode> getVisual() const override;

protected:
    SmartPtr<INode> internalClone() const override;

private:
    friend class NodeFactory;
    explicit VisualBrush(unsigned int type) : Brush(type, &cTypeName) {}
};

} // namespace Qvist::Dom
