// A run of text on a page, element "Glyphs": a font resource, glyph indices and the text they
// stand for, origin, size, fill, clip, opacity, opacity mask and render transform.
#pragma once
#include "core/GlyphMapping.h"
#include "dom/Brush.h"
#include "dom/IntermediateNode.h"
#include "dom/Path.h"

#include <string>

namespace Qvist::Dom {

class IGlyphs {
public:
    virtual ~IGlyphs() = default;
    virtual void setBidiLevel(int level) = 0;
    virtual int getBidiLevel() const = 0;
    virtual void setCaretStops(const std::string& stops) = 0;
    virtual std::string getCaretStops() const = 0;
    virtual void setClipRegion(SmartPtr<Path> path) = 0;
    virtual void setClipRegion(const std::string& data) = 0;
    virtual void setClipRegion(float x, float y, float width, float height) = 0;
    virtual Rect getClipRegionRect() const = 0;
    virtual std::string getClipRegionString() const = 0;
    virtual SmartPtr<Path> getClipRegionPathGeometry() const = 0;
    virtual void setDBCS(bool dbcs) = 0;
    virtual bool getDBCS() const = 0;
    virtual void setDeviceFontName(const std::string& name) = 0;
    virtual std::string getDeviceFontName() const = 0;
    virtual void setFill(SmartPtr<INode> brush) = 0;
    virtual void setFill(Colour c) = 0;
    virtual SmartPtr<Brush> getFill() = 0;
    virtual void setFillGDIMix(int mix) = 0;
    virtual int getFillGDIMix() const = 0;
    virtual void setFontRenderingEmSize(float size) = 0;
    virtual float getFontRenderingEmSize() const = 0;
    virtual void setFontUri(SmartPtr<Resource> font) = 0;
    virtual SmartPtr<Resource> getFontUri() const = 0;
    virtual void setIndices(const std::string& indices) = 0;
    virtual Attribute getIndices() const = 0;
    virtual void setIsSideways(bool sideways) = 0;
    virtual bool getIsSideways() const = 0;
    virtual void setOpacity(float opacity) = 0;
    virtual float getOpacity() const = 0;
    virtual void setOpacityMask(SmartPtr<INode> mask) = 0;
    virtual SmartPtr<INode> getOpacityMask() const = 0;
    virtual void setOriginX(float x) = 0;
    virtual float getOriginX() const = 0;
    virtual void setOriginY(float y) = 0;
    virtual float getOriginY() const = 0;
    virtual void setSize(float size) = 0;
    virtual float getSize() const = 0;
    virtual void setStyleSimulations(const std::string& simulations) = 0;
    virtual std::string getStyleSimulations() const = 0;
    virtual void setRenderTransform(float m11, float m12, float m21, float m22, float dx, float dy) = 0;
    virtual void setRenderTransform(const float values[6]) = 0;
    virtual Matrix getRenderTransform() const = 0;
    virtual void setUnicodeString(const std::string& text) = 0;
    virtual std::string getUnicodeString() const = 0;
};

// Defaults when missing: BidiLevel 0, DBCS false, DeviceFontName "", FontRenderingEmSize
// 10.0, FontUri null, Indices an empty object reference, IsSideways false, Opacity 1.0,
// RenderTransform the identity, StyleSimulations "None", UnicodeString "". CaretStops,
// FillGDIMix, OriginX, OriginY, Size and the rectangle and text forms of Clip are strict.
class Glyphs : public IntermediateNode, public IGlyphs {
public:
    static const std::string cTypeName;

    void setBidiLevel(int level) override;
    int getBidiLevel() const override;
    void setCaretStops(const std::string& stops) override;
    std::string getCaretStops() const override;
    // Each form stores "Clip" as given, empty text and a null path included.
    void setClipRegion(SmartPtr<Path> path) override;
    void setClipRegion(const std::string& data) override;
    void setClipRegion(float x, float y, float width, float height) override;
    Rect getClipRegionRect() const override;
    std::string getClipRegionString() const override;
    SmartPtr<Path> getClipRegionPathGeometry() const override;
    void setDBCS(bool dbcs) override;
    bool getDBCS() const override;
    void setDeviceFontName(const std::string& name) override;
    std::string getDeviceFontName() const override;
    // "Glyphs.Fill"; a "Fill" attribute stays.
    void setFill(SmartPtr<INode> brush) override;
    void setFill(Colour c) override;
    // The brush of "Glyphs.Fill" (null when that holds no brush); without it, a solid colour
    // brush made from "Fill" and installed as "Glyphs.Fill"; null when there is neither.
    SmartPtr<Brush> getFill() override;
    void setFillGDIMix(int mix) override;
    int getFillGDIMix() const override;
    void setFontRenderingEmSize(float size) override;
    float getFontRenderingEmSize() const override;
    void setFontUri(SmartPtr<Resource> font) override;
    SmartPtr<Resource> getFontUri() const override;
    void setIndices(const std::string& indices) override;
    void setIndices(SmartPtr<GlyphMapping> indices);
    // A copy of the attribute, whatever it holds.
    Attribute getIndices() const override;
    void setIsSideways(bool sideways) override;
    bool getIsSideways() const override;
    void setOpacity(float opacity) override;
    float getOpacity() const override;
    void setOpacityMask(SmartPtr<INode> mask) override;
    SmartPtr<INode> getOpacityMask() const override;
    void setOriginX(float x) override;
    float getOriginX() const override;
    void setOriginY(float y) override;
    float getOriginY() const override;
    void setSize(float size) override;
    float getSize() const override;
    void setStyleSimulations(const std::string& simulations) override;
    std::string getStyleSimulations() const override;
    void setRenderTransform(float m11, float m12, float m21, float m22, float dx, float dy) override;
    void setRenderTransform(const float values[6]) override;
    Matrix getRenderTransform() const override;
    void setUnicodeString(const std::string& text) override;
    std::string getUnicodeString() const override;

protected:
    SmartPtr<INode> internalClone() const override;

private:
    friend class NodeFactory;
    explicit Glyphs(unsigned int type) : IntermediateNode(type, &cTypeName) {}
};

} // namespace Qvist::Dom
