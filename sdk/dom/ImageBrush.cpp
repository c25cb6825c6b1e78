/*
 * Keeps a brush's whole state as named attributes on its node: each setter wraps its value in an
 * Attribute and hands it to setAttr, and the matching getter converts it back. The code here uses
 * no fields of its own, so a change made through setAttr under the same name shows up in the typed
 * getters.
 */
#include "dom/ImageBrush.h"

#include "dom/PageElementAccess.h"
#include "resources/Resource.h"

namespace Qvist::Dom {

namespace {
// Order matters: the number of a TileMode goes with this table to nameOf, and the result of
// valueOf is cast back to TileMode.
const char* const kTileModes[] = {"None", "Tile", "FlipX", "FlipY", "FlipXY"};
const char* const kAbsolute = "Absolute";
} // namespace

const std::string ImageBrush::cTypeName = "ImageBrush";

// Hands on the type number alone; no attribute is copied here.
SmartPtr<INode> ImageBrush::internalClone() const {
    return new ImageBrush(getType());
}

void ImageBrush::setImageResource(SmartPtr<Resource> image) {
    setAttr("ImageSource", Attribute(static_cast<RefCount*>(image.get())));
}
SmartPtr<Resource> ImageBrush::getImageResource() const {
    return getAttr("ImageSource").toResource();
}

void ImageBrush::setNoLossyCompress(int value) {
    setAttr("NoLossyCompress", Attribute(value));
}
int ImageBrush::getNoLossyCompress() const {
    return static_cast<int>(PageElementAccess::valueOr(*this, "NoLossyCompress", 0L, &Attribute::toInt));
}
void ImageBrush::setSourceTransparent(int value) {
    setAttr("SourceTransparent", Attribute(value));
}
int ImageBrush::getSourceTransparent() const {
    return static_cast<int>(getAttr("SourceTransparent").toInt());
}

void ImageBrush::setViewPort(float x, float y, float width, float height) {
    setViewPort(Rect(x, y, width, height));
}
// Sets rectangle and units together, since the four numbers are meant as absolute; setting
// "Viewport" alone would leave earlier units in place.
void ImageBrush::setViewPort(const Rect& r) {
    setAttr("Viewport", Attribute(r));
    setAttr("ViewportUnits", Attribute(kAbsolute));
}
Rect ImageBrush::getViewPort() const {
    return getAttr("Viewport").toRect();
}
void ImageBrush::setViewBox(float x, float y, float width, float height) {
    setViewBox(Rect(x, y, width, height));
}
void ImageBrush::setViewBox(const Rect& r) {
    setAttr("Viewbox", Attribute(r));
    setAttr("ViewboxUnits", Attribute(kAbsolute));
}
Rect ImageBrush::getViewBox() const {
    return getAttr("Viewbox").toRect();
}

void ImageBrush::setTileMode(TileMode mode) {
    setAttr("TileMode", Attribute(PageElementAccess::nameOf(kTileModes, static_cast<int>(mode), "TileMode")));
}
TileMode ImageBrush::getTileMode() const {
    // A brush without the attribute reads as None and never reaches the name lookup.
    if (!containsAttr("TileMode"))
        return TileMode::None;
    return static_cast<TileMode>(PageElementAccess::valueOf(kTileModes, getAttr("TileMode").toString()));
}

void ImageBrush::setTransform(float m11, float m12, float m21, float m22, float dx, float dy) {
    setAttr("Transform", Attribute(Matrix(m11, m12, m21, m22, dx, dy)));
}
// The array arrives as a plain pointer, so the caller must supply six floats: {1, 0, 0, 1, 10, 20}
// gives dx 10 and dy 20.
void ImageBrush::setTransform(const float values[6]) {
    setTransform(values[0], values[1], values[2], values[3], values[4], values[5]);
}
Matrix ImageBrush::getTransform() const {
    return getAttr("Transform").toMatrix();
}

void ImageBrush::setColorMask(Colour c) {
    setAttr("ColorMask", Attribute(c));
}
Colour ImageBrush::getColorMask() const {
    return PageElementAccess::colourOf(getAttr("ColorMask"));
}
// Tells an absent attribute from a stored value; getFillGDIRop4 makes no such check itself.
bool ImageBrush::hasFillGDIRop4() const {
    return containsAttr("FillGDIRop4");
}
int ImageBrush::getFillGDIRop4() const {
    return static_cast<int>(getAttr("FillGDIRop4").toInt());
}

} // namespace Qvist::Dom
