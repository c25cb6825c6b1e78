// The interfaces of the brushes: a diamond over IBrush, so that every brush object has one
// IBrush and each brush interface reaches the opacity operations; and the gradient stop's.
#pragma once
#include "core/Colour.h"
#include "core/Matrix.h"
#include "core/Point.h"
#include "core/Rect.h"
#include "core/SmartPtr.h"

#include <cstdint>

namespace Qvist {
// A declaration is enough for the SmartPtr signatures below; code that uses the object needs its
// full definition.
class Resource;
}

namespace Qvist::Dom {

class INode;

// The image brush's tile modes, stored as their texts.
enum class TileMode : int32_t { None = 0, Tile = 1, FlipX = 2, FlipY = 3, FlipXY = 4 };
// Stored and returned as their integer values.
enum class SpreadMethod : int32_t { Pad = 0, Reflect = 1, Repeat = 2 };
// The numbers are written out because they are what gets stored; renumbering would change the
// meaning of stored values.
enum class ColourInterpolationMode : int32_t { ScRgbLinearInterpolation = 0, SRgbLinearInterpolation = 1 };

class IBrush {
public:
    // Virtual, so that deleting through a brush interface destroys the whole object.
    virtual ~IBrush() = default;
    virtual void setOpacity(float opacity) = 0;
    virtual float getOpacity() const = 0;
};

// The virtual base lets a class derive from both Brush and this interface and still have one
// IBrush, whose opacity operations Brush already implements.
class IGradientBrush : public virtual IBrush {
public:
    virtual void setSpreadMethod(SpreadMethod method) = 0;
    virtual SpreadMethod getSpreadMethod() const = 0;
    virtual void setColourInterpolationMode(ColourInterpolationMode mode) = 0;
    virtual ColourInterpolationMode getColourInterpolationMode() const = 0;
    // Takes the colour as three bytes with no alpha.
    virtual void addStop(unsigned char r, unsigned char g, unsigned char b, float offset) = 0;
};

class ILinearGradientBrush : public virtual IGradientBrush {
public:
    virtual void setStartPoint(float x, float y) = 0;
    virtual Point getStartPoint() const = 0;
    virtual void setEndPoint(float x, float y) = 0;
    virtual Point getEndPoint() const = 0;
};

class IRadialGradientBrush : public virtual IGradientBrush {
public:
    virtual void setCenter(float x, float y) = 0;
    virtual Point getCenter() const = 0;
    virtual void setGradientOrigin(float x, float y) = 0;
    virtual Point getGradientOrigin() const = 0;
    // The two radii are set separately, so the shape may be an ellipse.
    virtual void setRadiusX(float r) = 0;
    virtual float getRadiusX() const = 0;
    virtual void setRadiusY(float r) = 0;
    virtual float getRadiusY() const = 0;
};

class IImageBrush : public virtual IBrush {
public:
    // The pointer is passed by value, so the caller's own pointer is left as it was.
    virtual void setImageResource(SmartPtr<Resource> image) = 0;
    virtual SmartPtr<Resource> getImageResource() const = 0;
    virtual void setNoLossyCompress(int value) = 0;
    virtual int getNoLossyCompress() const = 0;
    virtual void setSourceTransparent(int value) = 0;
    virtual int getSourceTransparent() const = 0;
    virtual void setViewPort(float x, float y, float width, float height) = 0;
    virtual Rect getViewPort() const = 0;
    virtual void setViewBox(float x, float y, float width, float height) = 0;
    virtual Rect getViewBox() const = 0;
    virtual void setTileMode(TileMode mode) = 0;
    virtual TileMode getTileMode() const = 0;
    virtual void setTransform(float m11, float m12, float m21, float m22, float dx, float dy) = 0;
    // The 6 is not enforced: an array parameter is really a pointer, so the caller must supply six
    // readable floats.
    virtual void setTransform(const float values[6]) = 0;
    virtual Matrix getTransform() const = 0;
};

class ISolidColourBrush : public virtual IBrush {
public:
    // A class that overrides just one of these overloads hides the others for calls made through
    // its own type.
    virtual void setColour(Colour c) = 0;
    virtual void setColour(unsigned char r, unsigned char g, unsigned char b) = 0;
    virtual void setColour(unsigned char r, unsigned char g, unsigned char b, unsigned char a) = 0;
    virtual Colour getColour() const = 0;
};

class IVisualBrush : public virtual IBrush {
public:
    // A plain int, unlike in IImageBrush. TileMode is a scoped enum and does not convert by
    // itself, so passing one needs a cast: TileMode::FlipXY becomes 4.
    virtual void setTileMode(int mode) = 0;
    virtual int getTileMode() const = 0;
    virtual void setTransform(float m11, float m12, float m21, float m22, float dx, float dy) = 0;
    virtual void setTransform(const float values[6]) = 0;
    virtual Matrix getTransform() const = 0;
    virtual void setViewBox(float x, float y, float width, float height) = 0;
    virtual Rect getViewBox() const = 0;
    virtual void setViewPort(float x, float y, float width, float height) = 0;
    virtual Rect getViewPort() const = 0;
    virtual void setVisual(SmartPtr<INode> visual) = 0;
    virtual SmartPtr<INode> getVisual() const = 0;
};

// Not a brush: it does not derive from IBrush, so it has no opacity operations and declares a
// virtual destructor of its own.
class IGradientStop {
public:
    virtual ~IGradientStop() = default;
    virtual void setColour(Colour c) = 0;
    // There is no overload with an alpha byte here, unlike in ISolidColourBrush; a colour with
    // alpha has to come as a Colour.
    virtual void setColour(unsigned char r, unsigned char g, unsigned char b) = 0;
    virtual Colour getColour() const = 0;
    virtual void setOffset(float offset) = 0;
    virtual float getOffset() const = 0;
};

} // namespace Qvist::Dom
