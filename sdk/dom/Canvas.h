// A group of page elements, element "Canvas", sharing a clip region, an opacity, an opacity
// mask and a render transform.
#pragma once
#include "core/Matrix.h"
#include "core/Rect.h"
#include "dom/IntermediateNode.h"
#include "dom/Path.h"

#include <string>

namespace Qvist::Dom {

class ICanvas {
public:
    virtual ~ICanvas() = default;
    virtual void setClipRegion(SmartPtr<Path> path) = 0;
    virtual void setClipRegion(const std::string& data) = 0;
    virtual void setClipRegion(float x, float y, float width, float height) = 0;
    virtual Rect getClipRegionRect() const = 0;
    virtual std::string getClipRegionString() const = 0;
    virtual SmartPtr<Path> getClipRegionPathGeometry() const = 0;
    virtual void setOpacity(float opacity) = 0;
    virtual float getOpacity() const = 0;
    virtual void setOpacityMask(SmartPtr<INode> mask) = 0;
    virtual SmartPtr<INode> getOpacityMask() const = 0;
    virtual void setRenderTransform(const Matrix& m) = 0;
    virtual void setRenderTransform(float m11, float m12, float m21, float m22, float dx, float dy) = 0;
    virtual void setRenderTransform(const float values[6]) = 0;
    virtual Matrix getRenderTransform() const = 0;
};

class Canvas : public IntermediateNodeNonBlocking, public ICanvas {
public:
    static const std::string cTypeName;

    // A path reference: stored as it is (a null one changes nothing); the "Canvas.Clip"
    // property element stays. Text: replaces "Canvas.Clip", and is stored unless empty. A
    // rectangle: replaces "Canvas.Clip" and is stored.
    void setClipRegion(SmartPtr<Path> path) override;
    void setClipRegion(const std::string& data) override;
    void setClipRegion(float x, float y, float width, float height) override;
    // "Clip" as a rectangle, as text and as a path (text parsed as path data, a rectangle as
    // its outline); (0, 0, 0, 0), the empty text and null when there is none.
    Rect getClipRegionRect() const override;
    std::string getClipRegionString() const override;
    SmartPtr<Path> getClipRegionPathGeometry() const override;
    void setOpacity(float opacity) override;
    float getOpacity() const override;
    void setOpacityMask(SmartPtr<INode> mask) override;
    SmartPtr<INode> getOpacityMask() const override;
    void setRenderTransform(const Matrix& m) override;
    void setRenderTransform(float m11, float m12, float m21, float m22, float dx, float dy) override;
    void setRenderTransform(const float values[6]) override;
    Matrix getRenderTransform() const override;

protected:
    SmartPtr<INode> internalClone() const override;

private:
    friend class NodeFactory;
    explicit Canvas(unsigned int type) : IntermediateNodeNonBlocking(type, &cTypeName) {}
};

} // namespace Qvist::Dom
