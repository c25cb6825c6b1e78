/*
 * Maps each property of a text run to a named attribute or property element of the node, with no
 * fields of its own. Setters wrap the value in an Attribute; getters convert it back, either
 * through valueOr with a default or through getAttr, which raises when the attribute is missing.
 * Fill and opacity mask are child elements instead, and reading the fill can add one.
 */
#include "dom/Glyphs.h"

#include "dom/BrushProperty.h"
#include "dom/PageElementAccess.h"
#include "resources/Resource.h"

namespace Qvist::Dom {

namespace {
// The property element's name, distinct from the plain "Fill" attribute that getFill falls back
// on.
const char* const kFill = "Glyphs.Fill";
const char* const kOpacityMask = "Glyphs.OpacityMask";
const char* const kClip = "Clip";
const char* const kRenderTransform = "RenderTransform";
} // namespace

using PageElementAccess::valueOr;

const std::string Glyphs::cTypeName = "Glyphs";

// Carries over the type number alone; attributes and children are not copied in this function.
SmartPtr<INode> Glyphs::internalClone() const {
    return new Glyphs(getType());
}

void Glyphs::setBidiLevel(int level) {
    setAttr("BidiLevel", Attribute(level));
}
int Glyphs::getBidiLevel() const {
    return static_cast<int>(valueOr(*this, "BidiLevel", 0L, &Attribute::toInt));
}
void Glyphs::setCaretStops(const std::string& stops) {
    setAttr("CaretStops", Attribute(stops));
}
std::string Glyphs::getCaretStops() const {
    return getAttr("CaretStops").toString();
}

// A null path is stored too, as a null reference, so "Clip" then counts as present and the getters
// convert that reference instead of treating the clip as missing.
void Glyphs::setClipRegion(SmartPtr<Path> path) {
    setAttr(kClip, Attribute(static_cast<RefCount*>(path.get())));
}
void Glyphs::setClipRegion(const std::string& data) {
    setAttr(kClip, Attribute(data));
}
void Glyphs::setClipRegion(float x, float y, float width, float height) {
    setAttr(kClip, Attribute(Rect(x, y, width, height)));
}
Rect Glyphs::getClipRegionRect() const {
    return getAttr(kClip).toRect();
}
std::string Glyphs::getClipRegionString() const {
    return getAttr(kClip).toString();
}
// Returns null without "Clip", whereas the rectangle and text getters raise; callers unsure
// whether a clip exists can ask this one first.
SmartPtr<Path> Glyphs::getClipRegionPathGeometry() const {
    return valueOr(*this, kClip, SmartPtr<Path>(), &Attribute::toPath);
}

void Glyphs::setDBCS(bool dbcs) {
    setAttr("DBCS", Attribute(dbcs));
}
bool Glyphs::getDBCS() const {
    return valueOr(*this, "DBCS", false, &Attribute::toBool);
}
void Glyphs::setDeviceFontName(const std::string& name) {
    setAttr("DeviceFontName", Attribute(name));
}
// Empty text is also the result for a missing name, so the two cases cannot be told apart here.
std::string Glyphs::getDeviceFontName() const {
    return valueOr(*this, "DeviceFontName", std::string(), &Attribute::toString);
}

void Glyphs::setFill(SmartPtr<INode> brush) {
    PageElementAccess::setPropertyElement(*this, kFill, brush);
}
void Glyphs::setFill(Colour c) {
    setFill(SmartPtr<INode>(BrushProperty::solid(c)));
}
// Not const, because it may add a child. With just a "Fill" attribute, the first call builds a
// brush and installs it as "Glyphs.Fill"; the second call finds that child and returns it. From
// then on a changed "Fill" attribute has no effect on the result. The lambda may capture this
// because resolve calls it before returning.
SmartPtr<Brush> Glyphs::getFill() {
    return BrushProperty::resolve(*this, kFill, "Fill",
                                  [this](SmartPtr<Brush> b) { setFill(SmartPtr<INode>(b)); });
}
void Glyphs::setFillGDIMix(int mix) {
    setAttr("FillGDIMix", Attribute(mix));
}
int Glyphs::getFillGDIMix() const {
    return static_cast<int>(getAttr("FillGDIMix").toInt());
}

void Glyphs::setFontRenderingEmSize(float size) {
    PageElementAccess::setDouble(*this, "FontRenderingEmSize", size);
}
// Independent of "Size": after setSize(24) alone, this still returns 10.
float Glyphs::getFontRenderingEmSize() const {
    return valueOr(*this, "FontRenderingEmSize", 10.0f, &Attribute::toFloat);
}
void Glyphs::setFontUri(SmartPtr<Resource> font) {
    setAttr("FontUri", Attribute(static_cast<RefCount*>(font.get())));
}
SmartPtr<Resource> Glyphs::getFontUri() const {
    return valueOr(*this, "FontUri", SmartPtr<Resource>(), &Attribute::toResource);
}

void Glyphs::setIndices(const std::string& indices) {
    setAttr("Indices", Attribute(indices));
}
// Shares "Indices" with the text overload, so the later call replaces the earlier form. Readers of
// getIndices must be ready for either.
void Glyphs::setIndices(SmartPtr<GlyphMapping> indices) {
    setAttr("Indices", Attribute(static_cast<RefCount*>(indices.get())));
}
Attribute Glyphs::getIndices() const {
    // The cast gives nullptr a type, selecting the object reference form of Attribute. The result
    // is returned by value, so changing it leaves the node as it was.
    return containsAttr("Indices") ? getAttr("Indices") : Attribute(static_cast<RefCount*>(nullptr));
}
void Glyphs::setIsSideways(bool sideways) {
    setAttr("IsSideways", Attribute(sideways));
}
bool Glyphs::getIsSideways() const {
    return valueOr(*this, "IsSideways", false, &Attribute::toBool);
}

void Glyphs::setOpacity(float opacity) {
    PageElementAccess::setOpacity(*this, opacity);
}
float Glyphs::getOpacity() const {
    return PageElementAccess::getOpacity(*this);
}
void Glyphs::setOpacityMask(SmartPtr<INode> mask) {
    PageElementAccess::setPropertyElement(*this, kOpacityMask, mask);
}
SmartPtr<INode> Glyphs::getOpacityMask() const {
    return PageElementAccess::getPropertyElement(*this, kOpacityMask);
}

void Glyphs::setOriginX(float x) {
    PageElementAccess::setDouble(*this, "OriginX", x);
}
// Has no default: a run must have its origin set before it is read, and the same holds for OriginY
// and Size.
float Glyphs::getOriginX() const {
    return getAttr("OriginX").toFloat();
}
void Glyphs::setOriginY(float y) {
    PageElementAccess::setDouble(*this, "OriginY", y);
}
float Glyphs::getOriginY() const {
    return getAttr("OriginY").toFloat();
}
void Glyphs::setSize(float size) {
    PageElementAccess::setDouble(*this, "Size", size);
}
float Glyphs::getSize() const {
    return getAttr("Size").toFloat();
}
void Glyphs::setStyleSimulations(const std::string& simulations) {
    setAttr("StyleSimulations", Attribute(simulations));
}
std::string Glyphs::getStyleSimulations() const {
    return valueOr(*this, "StyleSimulations", std::string("None"), &Attribute::toString);
}

void Glyphs::setRenderTransform(float m11, float m12, float m21, float m22, float dx, float dy) {
    setAttr(kRenderTransform, Attribute(Matrix(m11, m12, m21, m22, dx, dy)));
}
// Element order is that of the six-argument overload, to which the values are passed; the array
// must hold at least six.
void Glyphs::setRenderTransform(const float values[6]) {
    setRenderTransform(values[0], values[1], values[2], values[3], values[4], values[5]);
}
Matrix Glyphs::getRenderTransform() const {
    return valueOr(*this, kRenderTransform, Matrix(), &Attribute::toMatrix);
}
void Glyphs::setUnicodeString(const std::string& text) {
    setAttr("UnicodeString", Attribute(text));
}
std::string Glyphs::getUnicodeString() const {
    return valueOr(*this, "UnicodeString", std::string(), &Attribute::toString);
}

} // namespace Qvist::Dom
