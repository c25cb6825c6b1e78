// A brush that paints an image resource, element "ImageBrush": its source, tiling, transform,
// viewbox and viewport, and the GDI settings the rendering side carries on it.
#pragma once
#include "dom/Brush.h"

namespace Qvist::Dom {

class ImageBrush : public Brush, public IImageBrush {
public:
    static const std::string cTypeName;

    // Stored as given, a null one included; read strictly, as a resource or null.
    void setImageResource(SmartPtr<Resource> image) override;
    SmartPtr<Resource> getImageResource() const override;
    // 0 when missing.
    void setNoLossyCompress(int value) override;
    int getNoLossyCompress() const override;
    void setSourceTransparent(int value) override;
    int getSourceTransparent() const override;
    // Each stores the rectangle and its units attribute, "Absolute".
    void setViewPort(float x, float y, float width, float height) override;
    void setViewPort(const Rect& r);
    Rect getViewPort() const override;
    void setViewBox(float x, float y, float width, float height) override;
    void setViewBox(const Rect& r);
    Rect getViewBox() const override;
    // Stored as the mode's text; a value outside the table raises std::out_of_range. Read
    // back by exact text, 0 for a missing or unknown one.
    void setTileMode(TileMode mode) override;
    TileMode getTileMode() const override;
    void setTransform(float m11, float m12, float m21, float m22, float dx, float dy) override;
    void setTransform(const float values[6]) override;
    Matrix getTransform() const override;
    void setColorMask(Colour c);
    Colour getColorMask() const;
    bool hasFillGDIRop4() const;
    int getFillGDIRop4() const;

protected:
    SmartPtr<INode> internalClone() const override;

private:
    friend class NodeFactory;
    explicit ImageBrush(unsigned int type) : Brush(type, &cTypeName) {}
};

} // namespace Qvist::Dom
