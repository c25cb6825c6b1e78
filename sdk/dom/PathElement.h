// A vector shape on a page, element "Path": its geometry, fill and stroke brushes, stroke
// settings, fill rule, clip, opacity and mask, and the GDI drawing settings the pipeline
// carries. Paths, resources and brushes are handed out as the objects the element holds.
#pragma once
#include "dom/Brush.h"
#include "dom/IntermediateNode.h"
#include "dom/Path.h"

#include <cstdint>
#include <string>

namespace Qvist::Dom {

// Caps are stored as their texts ("StrokeDashCap" as the value), joins as their texts.
enum class LineCap : int32_t { Flat = 0, Round = 1, Square = 2, Triangle = 3 };
enum class LineJoin : int32_t { Miter = 0, Bevel = 1, Round = 2 };

// Every getter but the brushes', the path geometry of "Clip" and the opacity is strict.
class PathElement : public IntermediateNode {
public:
    static const std::string cTypeName;

    // Parses before it stores: malformed text raises PathException and "Data" stays.
    void setData(const std::string& text);
    void setPathData(SmartPtr<Path> path);
    // "Data" as text: the path's text, or the text read from markup.
    std::string getData() const;
    // The stored path itself, or a new one parsed from text.
    SmartPtr<Path> getPathData() const;

    void setClipRegion(float x, float y, float width, float height);
    // Parses into a path and stores the path (PathException for malformed text).
    void setClipRegion(const std::string& text);
    void setClipRegion(SmartPtr<Path> path);
    Rect getClipRegionRect() const;
    std::string getClipRegionString() const;
    SmartPtr<Path> getClipRegionPathGeometry() const;

    // The property elements; "Fill" and "Stroke" attributes stay. setFillGDIBrush also
    // removes the "FillGDIBrush" attribute.
    void setFill(SmartPtr<Brush> brush);
    void setStroke(SmartPtr<Brush> brush);
    void setFillGDIBrush(SmartPtr<Brush> brush);
    void setOpacityMask(SmartPtr<Brush> brush);
    void setFill(Colour c);
    void setStroke(Colour c);
    void setFillGDIBrush(Colour c);
    // The property element's brush (null when it holds no brush); without one, a solid
    // colour brush made from the colour attribute and installed; null when there is neither.
    SmartPtr<Brush> getFill();
    SmartPtr<Brush> getStroke();
    SmartPtr<Brush> getFillGDIBrush();
    SmartPtr<INode> getOpacityMask() const;

    void setOpacity(float opacity);
    float getOpacity() const;

    void setStrokeThickness(float v);
    float getStrokeThickness() const;
    void setStrokeMiterLimit(float v);
    float getStrokeMiterLimit() const;
    void setStrokeDashOffset(float v);
    float getStrokeDashOffset() const;
    void setStrokeDashArray(const std::string& dashes);
    std::string getStrokeDashArray() const;
    void setStrokeDashCap(LineCap cap);
    LineCap getStrokeDashCap() const;
    // A value outside the table raises std::out_of_range; texts read back exactly, anything
    // else as the first value.
    void setStrokeStartLineCap(LineCap cap);
    LineCap getStrokeStartLineCap() const;
    void setStrokeEndLineCap(LineCap cap);
    LineCap getStrokeEndLineCap() const;
    void setStrokeLineJoin(LineJoin join);
    LineJoin getStrokeLineJoin() const;

    void setFillRule(FillRule rule);
    FillRule getFillRule() const;

    void setFillGDIRop4(int rop);
    int getFillGDIRop4() const;
    void setFillGDIMix(int mix);
    int getFillGDIMix() const;
    void setStrokeGDIMix(int mix);
    int getStrokeGDIMix() const;
    void setGDIStretchMode(int mode);
    int getGDIStretchMode() const;
    void setGDIColorTrans(SmartPtr<Resource> transform);
    SmartPtr<Resource> getGDIColorTrans() const;
    void setGDIColorAdjust(SmartPtr<Resource> adjust);
    SmartPtr<Resource> getGDIColorAdjust() const;

    void setSnapsToDevicePixels(bool snaps);
    bool getSnapsToDevicePixels() const;
    void setFeature(const std::string& feature);
    std::string getFeature() const;

protected:
    SmartPtr<INode> internalClone() const override;

private:
    friend class NodeFactory;
    explicit PathElement(unsigned int type) : IntermediateNode(type, &cTypeName) {}
    void setBrushElement(const char* name, SmartPtr<Brush> brush);
    void setInt(const char* name, int v);
    int getInt(const char* name) const;
    void setObject(const char* name, RefCount* object);
};

} // namespace Qvist::Dom
