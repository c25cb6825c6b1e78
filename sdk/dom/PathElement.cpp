/*
 * Keeps a shape's geometry, brushes and drawing settings in the node's named attributes and
 * property elements; the class adds no data fields of its own. Setters wrap a value in an
 * Attribute or, for brushes and the opacity mask, install a property element, and getters convert
 * back on the way out. Fill, stroke and the GDI fill brush can live in two places, a property
 * element or a plain attribute, and reading one may install the element from the attribute. Path
 * text is parsed before anything is stored, so malformed text leaves the old value in place.
 */
#include "dom/PathElement.h"

#include "dom/BrushProperty.h"
#include "dom/PageElementAccess.h"
#include "resources/Resource.h"

namespace Qvist::Dom {

namespace {
// Indexed by the value of LineCap, so the order must follow the enum: Square is 2 and kCaps[2] is
// "Square". Reordering the texts would change which name a cap is written as.
const char* const kCaps[] = {"Flat", "Round", "Square", "Triangle"};
// Indexed by LineJoin in the same way; note that Bevel is 1 and Round is 2 here, while Round is 1
// among the caps.
const char* const kJoins[] = {"Miter", "Bevel", "Round"};
const char* const kData = "Data";
const char* const kClip = "Clip";
// The dotted names belong to property elements. The matching attributes use the short name, such
// as "Fill", so both forms can exist on one element.
const char* const kFill = "Path.Fill";
const char* const kStroke = "Path.Stroke";
const char* const kFillGDIBrush = "Path.FillGDIBrush";
const char* const kOpacityMask = "Path.OpacityMask";
} // namespace

const std::string PathElement::cTypeName = "Path";

// Makes a bare element of the same type number; no attribute or child is copied in this method.
SmartPtr<INode> PathElement::internalClone() const {
    return new PathElement(getType());
}

// Takes a raw pointer, so callers pass get() of a SmartPtr that stays alive until the call
// returns.
void PathElement::setObject(const char* name, RefCount* object) {
    setAttr(name, Attribute(object));
}
void PathElement::setInt(const char* name, int v) {
    setAttr(name, Attribute(v));
}
int PathElement::getInt(const char* name) const {
    return static_cast<int>(getAttr(name).toInt());
}

void PathElement::setData(const std::string& text) {
    SmartPtr<Path> path(new Path(text)); // raises before anything is stored
    setPathData(path);
}
void PathElement::setPathData(SmartPtr<Path> path) {
    setObject(kData, path.get());
}
std::string PathElement::getData() const {
    return getAttr(kData).toString();
}
// When "Data" holds a Path object, the caller shares it with the element and edits to it show
// there. A path parsed from attribute text is separate, and edits to it reach the element only
// through setPathData.
SmartPtr<Path> PathElement::getPathData() const {
    return getAttr(kData).toPath();
}

// Stores a Rect, whereas the other two overloads store a Path, so "Clip" can hold either kind and
// the getters convert.
void PathElement::setClipRegion(float x, float y, float width, float height) {
    setAttr(kClip, Attribute(Rect(x, y, width, height)));
}
void PathElement::setClipRegion(const std::string& text) {
    SmartPtr<Path> path(new Path(text));
    setClipRegion(path);
}
void PathElement::setClipRegion(SmartPtr<Path> path) {
    setObject(kClip, path.get());
}
Rect PathElement::getClipRegionRect() const {
    return getAttr(kClip).toRect();
}
std::string PathElement::getClipRegionString() const {
    return getAttr(kClip).toString();
}
// The null SmartPtr is the fallback given to valueOr, which makes this getter lenient where the
// rectangle and string getters convert directly.
SmartPtr<Path> PathElement::getClipRegionPathGeometry() const {
    return PageElementAccess::valueOr(*this, kClip, SmartPtr<Path>(), &Attribute::toPath);
}

void PathElement::setBrushElement(const char* name, SmartPtr<Brush> brush) {
    PageElementAccess::setPropertyElement(*this, name, SmartPtr<INode>(brush));
}
void PathElement::setFill(SmartPtr<Brush> brush) {
    setBrushElement(kFill, brush);
}
void PathElement::setStroke(SmartPtr<Brush> brush) {
    setBrushElement(kStroke, brush);
}
// Clears both the property element and the attribute before the new brush goes in, so no earlier
// colour remains beside it. The colour overload and the lambda in getFillGDIBrush also come
// through here and so drop the attribute too.
void PathElement::setFillGDIBrush(SmartPtr<Brush> brush) {
    PageElementAccess::removePropertyElement(*this, kFillGDIBrush);
    removeAttr("FillGDIBrush");
    setBrushElement(kFillGDIBrush, brush);
}
void PathElement::setOpacityMask(SmartPtr<Brush> brush) {
    setBrushElement(kOpacityMask, brush);
}
// Wraps the colour in a solid brush and uses the SmartPtr overload, so a colour also ends up as a
// property element and the "Fill" attribute is not written.
void PathElement::setFill(Colour c) {
    setFill(BrushProperty::solid(c));
}
void PathElement::setStroke(Colour c) {
    setStroke(BrushProperty::solid(c));
}
void PathElement::setFillGDIBrush(Colour c) {
    setFillGDIBrush(BrushProperty::solid(c));
}
// Not const, because reading can change the element: a brush made from the "Fill" colour is handed
// to the lambda, which installs it through setFill. Later calls then find the property element.
SmartPtr<Brush> PathElement::getFill() {
    return BrushProperty::resolve(*this, kFill, "Fill", [this](SmartPtr<Brush> b) { setFill(b); });
}
SmartPtr<Brush> PathElement::getStroke() {
    return BrushProperty::resolve(*this, kStroke, "Stroke", [this](SmartPtr<Brush> b) { setStroke(b); });
}
SmartPtr<Brush> PathElement::getFillGDIBrush() {
    return BrushProperty::resolve(*this, kFillGDIBrush, "FillGDIBrush",
                                  [this](SmartPtr<Brush> b) { setFillGDIBrush(b); });
}
// Looks at the property element alone; there is no colour attribute to fall back on and nothing to
// install, so it can be const.
SmartPtr<INode> PathElement::getOpacityMask() const {
    return PageElementAccess::getPropertyElement(*this, kOpacityMask);
}

void PathElement::setOpacity(float opacity) {
    PageElementAccess::setOpacity(*this, opacity);
}
float PathElement::getOpacity() const {
    return PageElementAccess::getOpacity(*this);
}

void PathElement::setStrokeThickness(float v) {
    PageElementAccess::setDouble(*this, "StrokeThickness", v);
}
float PathElement::getStrokeThickness() const {
    return getAttr("StrokeThickness").toFloat();
}
void PathElement::setStrokeMiterLimit(float v) {
    PageElementAccess::setDouble(*this, "StrokeMiterLimit", v);
}
float PathElement::getStrokeMiterLimit() const {
    return getAttr("StrokeMiterLimit").toFloat();
}
void PathElement::setStrokeDashOffset(float v) {
    PageElementAccess::setDouble(*this, "StrokeDashOffset", v);
}
float PathElement::getStrokeDashOffset() const {
    return getAttr("StrokeDashOffset").toFloat();
}
void PathElement::setStrokeDashArray(const std::string& dashes) {
    setAttr("StrokeDashArray", Attribute(dashes));
}
std::string PathElement::getStrokeDashArray() const {
    return getAttr("StrokeDashArray").toString();
}
void PathElement::setStrokeDashCap(LineCap cap) {
    // Called for its range check alone: the name is dropped, and a value outside kCaps raises
    // before setInt runs. This cap is stored as a number, Round as 1, while the start and end caps
    // are stored as names.
    PageElementAccess::nameOf(kCaps, static_cast<int>(cap), "LineCap");
    setInt("StrokeDashCap", static_cast<int>(cap));
}
LineCap PathElement::getStrokeDashCap() const {
    return static_cast<LineCap>(getInt("StrokeDashCap"));
}
void PathElement::setStrokeStartLineCap(LineCap cap) {
    setAttr("StrokeStartLineCap",
            Attribute(PageElementAccess::nameOf(kCaps, static_cast<int>(cap), "LineCap")));
}
LineCap PathElement::getStrokeStartLineCap() const {
    return static_cast<LineCap>(PageElementAccess::valueOf(kCaps, getAttr("StrokeStartLineCap").toString()));
}
void PathElement::setStrokeEndLineCap(LineCap cap) {
    setAttr("StrokeEndLineCap",
            Attribute(PageElementAccess::nameOf(kCaps, static_cast<int>(cap), "LineCap")));
}
LineCap PathElement::getStrokeEndLineCap() const {
    return static_cast<LineCap>(PageElementAccess::valueOf(kCaps, getAttr("StrokeEndLineCap").toString()));
}
void PathElement::setStrokeLineJoin(LineJoin join) {
    setAttr("StrokeLineJoin",
            Attribute(PageElementAccess::nameOf(kJoins, static_cast<int>(join), "LineJoin")));
}
LineJoin PathElement::getStrokeLineJoin() const {
    return static_cast<LineJoin>(PageElementAccess::valueOf(kJoins, getAttr("StrokeLineJoin").toString()));
}

// Sets the element's attribute alone. The Path in "Data" has a fill rule of its own, which this
// does not touch, and setPathData does not update this attribute.
void PathElement::setFillRule(FillRule rule) {
    setInt("FillRule", static_cast<int>(rule));
}
FillRule PathElement::getFillRule() const {
    return static_cast<FillRule>(getInt("FillRule"));
}

// This and the mix and stretch mode settings below are kept as plain integers, with no range check
// or name table.
void PathElement::setFillGDIRop4(int rop) {
    setInt("FillGDIRop4", rop);
}
int PathElement::getFillGDIRop4() const {
    return getInt("FillGDIRop4");
}
void PathElement::setFillGDIMix(int mix) {
    setInt("FillGDIMix", mix);
}
int PathElement::getFillGDIMix() const {
    return getInt("FillGDIMix");
}
void PathElement::setStrokeGDIMix(int mix) {
    setInt("StrokeGDIMix", mix);
}
int PathElement::getStrokeGDIMix() const {
    return getInt("StrokeGDIMix");
}
void PathElement::setGDIStretchMode(int mode) {
    setInt("GDIStretchMode", mode);
}
int PathElement::getGDIStretchMode() const {
    return getInt("GDIStretchMode");
}
void PathElement::setGDIColorTrans(SmartPtr<Resource> transform) {
    setObject("GDIColorTrans", transform.get());
}
SmartPtr<Resource> PathElement::getGDIColorTrans() const {
    return getAttr("GDIColorTrans").toResource();
}
void PathElement::setGDIColorAdjust(SmartPtr<Resource> adjust) {
    setObject("GDIColorAdjust", adjust.get());
}
SmartPtr<Resource> PathElement::getGDIColorAdjust() const {
    return getAttr("GDIColorAdjust").toResource();
}

void PathElement::setSnapsToDevicePixels(bool snaps) {
    setAttr("SnapsToDevicePixels", Attribute(snaps));
}
bool PathElement::getSnapsToDevicePixels() const {
    return getAttr("SnapsToDevicePixels").toBool();
}
void PathElement::setFeature(const std::string& feature) {
    setAttr("Feature", Attribute(feature));
}
std::string PathElement::getFeature() const {
    return getAttr("Feature").toString();
}

} // namespace Qvist::Dom
