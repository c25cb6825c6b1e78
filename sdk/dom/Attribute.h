// The value of one attribute of a document node: text as read from XML, or a typed value
// the page model keeps so that nothing parses the same text twice.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Qvist::Dom {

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
    Attribute(RefCount* object);
    Attribute(const Attribute& other);
    // A move takes the value over; the moved-from attribute is left as the integer 0.
    Attribute(Attribute&& other) noexcept;
    ~Attribute();

    Attribute& operator=(const Attribute& other);
    Attribute& operator=(Attribute&& other) noexcept;
    Attribute& operator=(const std::string& text);
    Attribute& operator=(const char* text);
    Attribute& operator=(int value);
    Attribute& operator=(long value);
    Attribute& operator=(double value);
    Attribute& operator=(bool value);
    Attribute& operator=(RefCount* object);

    AttrType getType() const { return type_; }
    unsigned char getNSIndex() const { return nsIndex_; }
    void setNSIndex(unsigned char index) { nsIndex_ = index; }

    std::string toString() const;
    operator std::string() const { return toString(); }
    std::string serialise() const;
    static Attribute fromString(const std::string& text);

    bool toBool() const;
    long toInt() const;
    double toReal() const;
    double toDouble() const { return toReal(); }
    float toFloat() const { return static_cast<float>(toReal()); }
    SmartPtr<RefCount> toRefCount() const;

private:
    void release();
    void setText(const char* text, size_t length);
    void setObject(RefCount* object);
    void takeFrom(Attribute& other) noexcept;

    AttrType type_;
    unsigned char nsIndex_ = 0;
    union {
        char* text;
        int32_t integer;
        double real;
        bool boolean;
        RefCount* object;
    } value_;
};

} // namespace Qvist::Dom
