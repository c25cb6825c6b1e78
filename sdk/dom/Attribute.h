// The value of one attribute of a document node: text as read from XML, or a typed value
// the page model keeps so that nothing parses the same text twice.
#pragma once
#include "core/Colour.h"
#include "core/Exception.h"
#include "core/Matrix.h"
#include "core/Point.h"
#include "core/Rect.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"

#include <cstddef>
#include <cstdint>
#include <ios>
#include <string>
#include <string_view>

namespace Qvist {

class GlyphMapping;
class Path;
class Resource;
class ResourceDict;
class ResourceReference;

namespace Dom {

enum AttrType : uint32_t {
    ATTR_STRING = 0,
    ATTR_INTEGER = 1,
    ATTR_DOUBLE = 2,
    ATTR_BOOLEAN = 3,
    ATTR_COLOUR = 4,
    ATTR_CONTEXT_COLOUR = 5,
    ATTR_POINT = 6,
    ATTR_MATRIX = 7,
    ATTR_RECT = 8,
    ATTR_REFCOUNT = 9,
};

// Raised by toInt and toReal of a text that does not begin with a number: a stream failure,
// as a standard reading reports it, that the page road's boundaries also catch as a
// framework exception.
class AttributeNumberException : public std::ios_base::failure, public Exception {
public:
    explicit AttributeNumberException(const std::string& text);
};

class Attribute {
public:
    Attribute(const char* text);
    Attribute(const std::string& text);
    // Text of `length` bytes, copied once straight into the attribute.
    Attribute(const char* text, size_t length);
    Attribute(int value);
    Attribute(long value);
    Attribute(double value);
    Attribute(bool value);
    Attribute(const Colour& value);
    Attribute(const ContextColour& value);
    Attribute(const Point& value);
    Attribute(const Matrix& value);
    Attribute(const Rect& value);
    // Shares the object (a path, a glyph mapping, a resource, a resource dictionary or
    // reference), holding one reference on it.
    Attribute(RefCount* object);
    Attribute(const Attribute& other);
    // A move takes the value over; the moved-from attribute is left as the integer 0.
    Attribute(Attribute&& other) noexcept;
    // Numbers, booleans, colours, points and short texts have nothing to let go.
    ~Attribute() {
        if (holdsMemory())
            release();
    }

    Attribute& operator=(const Attribute& other);
    Attribute& operator=(Attribute&& other) noexcept;
    Attribute& operator=(const std::string& text);
    Attribute& operator=(const char* text);
    Attribute& operator=(int value);
    Attribute& operator=(long value);
    Attribute& operator=(double value);
    Attribute& operator=(bool value);
    Attribute& operator=(const Colour& value);
    Attribute& operator=(const ContextColour& value);
    Attribute& operator=(const Point& value);
    Attribute& operator=(const Matrix& value);
    Attribute& operator=(const Rect& value);
    Attribute& operator=(RefCount* object);

    AttrType getType() const { return type_; }
    unsigned char getNSIndex() const { return nsIndex_; }
    void setNSIndex(unsigned char index) { nsIndex_ = index; }

    // The value as text: numbers in six significant digits, a resource as the hexadecimal
    // digits of its serialised form.
    std::string toString() const;
    operator std::string() const { return toString(); }
    // Whether toString would give `text`; a text value is compared where it lies, uncopied.
    bool hasText(std::string_view text) const;
    // The kind's tag followed by the value's text, with every number in the digits that
    // read back as the same value, so that fromString gives an equal attribute back.
    std::string serialise() const;
    // serialise's text appended to `out`.
    void appendSerialised(std::string& out) const;
    static Attribute fromString(std::string_view text);

    bool toBool() const;
    long toInt() const;
    double toReal() const;
    double toDouble() const { return toReal(); }
    float toFloat() const { return static_cast<float>(toReal()); }
    Colour toColour() const;
    ContextColour toContextColour() const;
    Point toPoint() const;
    Rect toRect() const;
    Matrix toMatrix() const;
    // A new path for text (malformed data raises PathException) and for a rectangle; the
    // held path itself for an object.
    SmartPtr<Path> toPath() const;
    SmartPtr<GlyphMapping> toGlyphMapping() const;
    SmartPtr<Resource> toResource() const;
    SmartPtr<ResourceReference> toResourceReference() const;
    SmartPtr<ResourceDict> toResourceDict() const;
    SmartPtr<RefCount> toRefCount() const;

private:
    bool holdsMemory() const {
        return type_ == ATTR_STRING ? !shortText_ : type_ >= ATTR_CONTEXT_COLOUR && type_ != ATTR_POINT;
    }
    void release();
    void setText(const char* text, size_t length);
    void setObject(RefCount* object);
    void takeFrom(Attribute& other) noexcept;
    void copyValue(const Attribute& other);
    template <class T> T* object() const;
    std::string text(bool exact) const;
    // A text's characters, ending with a zero.
    const char* chars() const { return shortText_ ? value_.shortText : value_.text; }

    // Texts shorter than this live in the slot.
    static constexpr size_t kShortText = 24;

    AttrType type_;
    unsigned char nsIndex_ = 0;
    bool shortText_ = false; // a text's characters are in the slot, not on the heap
    // Numbers, booleans, colours, points and short texts live in the slot; every other kind
    // keeps one pointer to its own copy, or to the shared object.
    union {
        char shortText[kShortText];
        char* text;
        int32_t integer;
        double real;
        bool boolean;
        unsigned long long colour;
        struct {
            float x, y;
        } point;
        ContextColour* contextColour;
        Matrix* matrix;
        Rect* rect;
        RefCount* object;
    } value_;
};

} // namespace Dom
} // namespace Qvist
