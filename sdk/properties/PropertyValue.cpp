#include "properties/PropertyValue.h"

#include "core/Memory.h"
#include "core/TextConv.h"
#include "core/WinCrt.h"
#include "properties/NumberText.h"

#include <cstring>
#include <new>
#include <utility>

namespace Qvist {

PropertyValue::PropertyValue() : type(Empty) {
    payload.s = nullptr;
}

PropertyValue::PropertyValue(const PropertyValue& other) : Base(), type(Empty) {
    payload.s = nullptr;
    *this = other;
}

PropertyValue::PropertyValue(PropertyValue&& other) noexcept
    : Base(), payload(other.payload), type(other.type), longText(other.longText) {
    other.payload.s = nullptr;
    other.type = Empty;
    other.longText = false;
}

PropertyValue::PropertyValue(const char* text) : type(Empty) {
    payload.s = nullptr;
    setText(text, std::strlen(text));
}

PropertyValue::PropertyValue(const bool& value) : type(Bool) {
    payload.s = nullptr;
    payload.b = value;
}

PropertyValue::PropertyValue(const int& value) : type(Int) {
    payload.s = nullptr;
    payload.i = value;
}

PropertyValue::PropertyValue(const unsigned int& value) : type(UInt) {
    payload.s = nullptr;
    payload.u = value;
}

PropertyValue::PropertyValue(const double& value) : type(Double) {
    payload.d = value;
}

PropertyValue::PropertyValue(const float& value) : type(Double) {
    payload.d = value;
}

PropertyValue::PropertyValue(const std::string& text) : type(Empty) {
    payload.s = nullptr;
    *this = text;
}

PropertyValue::PropertyValue(const std::wstring& text) : PropertyValue(narrow(text)) {}

PropertyValue::PropertyValue(const wchar_t* text) : PropertyValue(narrow(text)) {}

PropertyValue::PropertyValue(SmartPtr<RefCount> object) : type(Object) {
    payload.o = object.get();
    if (payload.o)
        payload.o->addRef();
}

PropertyValue::~PropertyValue() {
    release();
}

void PropertyValue::release() {
    if (type == String && longText)
        QvistFree(payload.s);
    else if (type == Object && payload.o)
        payload.o->relRef();
    payload.s = nullptr;
    longText = false;
}

void PropertyValue::dropString() {
    release();
}

// Text up to its first NUL. A short text goes into the value itself; a long one into the
// value's own block (an old block is grown and reused). The source may lie inside this value's
// own text, or inside the object it refers to, so what the value held is let go only after
// the text is copied.
void PropertyValue::setText(const char* text, size_t length) {
    const void* nul = std::memchr(text, 0, length);
    if (nul)
        length = static_cast<size_t>(static_cast<const char*>(nul) - text);
    if (length <= kShortText) {
        const Payload held = payload;
        const bool heldBlock = type == String && longText;
        const bool heldObject = type == Object && payload.o;
        std::memmove(payload.text, text, length);
        payload.text[length] = 0;
        type = String;
        longText = false;
        if (heldBlock)
            QvistFree(held.s);
        else if (heldObject)
            held.o->relRef();
        return;
    }
    if (type == String && longText) {
        char* block = static_cast<char*>(QvistRealloc(payload.s, length + 1));
        if (!block)
            throw std::bad_alloc();
        // memmove: the source may lie inside the block that was just reused.
        std::memmove(block, text, length);
        block[length] = 0;
        payload.s = block;
        return;
    }
    char* block = static_cast<char*>(QvistMalloc(length + 1));
    if (!block)
        throw std::bad_alloc();
    std::memcpy(block, text, length);
    block[length] = 0;
    release();
    payload.s = block;
    type = String;
    longText = true;
}

PropertyValue& PropertyValue::operator=(const PropertyValue& other) {
    if (this == &other)
        return *this;
    if (other.type == String) {
        if (!other.longText) {
            // A short text is the payload itself, taken whole before what this value held goes
            // (the source may lie inside the object it refers to).
            const Payload text = other.payload;
            release();
            payload = text;
            type = String;
            return *this;
        }
        const char* text = other.textData();
        setText(text, std::strlen(text));
        return *this;
    }
    // The new reference is taken first, so assigning a value holding the same object never
    // lets it go.
    if (other.type == Object && other.payload.o)
        other.payload.o->addRef();
    release();
    type = other.type;
    payload = other.payload;
    return *this;
}

PropertyValue& PropertyValue::operator=(const bool& value) {
    return *this = PropertyValue(value);
}
PropertyValue& PropertyValue::operator=(const int& value) {
    return *this = PropertyValue(value);
}
PropertyValue& PropertyValue::operator=(const unsigned int& value) {
    return *this = PropertyValue(value);
}
PropertyValue& PropertyValue::operator=(const double& value) {
    return *this = PropertyValue(value);
}
PropertyValue& PropertyValue::operator=(const float& value) {
    return *this = PropertyValue(value);
}

PropertyValue& PropertyValue::operator=(const std::string& text) {
    setText(text.data(), text.size());
    return *this;
}

PropertyValue& PropertyValue::operator=(const char* text) {
    if (text)
        setText(text, std::strlen(text));
    return *this;
}

PropertyValue& PropertyValue::operator=(const std::wstring& text) {
    return *this = narrow(text);
}

PropertyValue& PropertyValue::operator=(const wchar_t* text) {
    if (text)
        *this = narrow(text);
    return *this;
}

bool PropertyValue::operator==(const PropertyValue& other) const {
    if (type != other.type)
        return false;
    switch (type) {
    case Bool:
        return payload.b == other.payload.b;
    case Int:
        return payload.i == other.payload.i;
    case UInt:
        return payload.u == other.payload.u;
    case Double:
        return payload.d == other.payload.d;
    case String:
        return std::strcmp(textData(), other.textData()) == 0;
    case Object:
        return payload.o == other.payload.o;
    default:
        return false;
    }
}

bool PropertyValue::operator!=(const PropertyValue& other) const {
    if (type == Empty && other.type == Empty)
        return false;
    return !(*this == other);
}

namespace {

// Bools and integers as doubles, without the single-precision step of operator double.
double exactDouble(const PropertyValue& v) {
    switch (v.propertyType()) {
    case PropertyValue::Bool:
        return static_cast<bool>(v) ? 1.0 : 0.0;
    case PropertyValue::Int:
        return static_cast<int>(v);
    case PropertyValue::UInt:
        return static_cast<unsigned int>(v);
    default:
        return static_cast<double>(v);
    }
}

} // namespace

// Across kinds the comparison is made in one kind chosen from the pair, so that a ~ b and
// b ~ a agree:
// - a text and a bool or number: the text is read as that kind ("300" ~ 300, "True" ~ true,
//   "0.1" ~ 0.1 at full precision);
// - a double and a bool or integer: both as doubles, exactly;
// - a bool and an integer: both as numbers (true ~ 1 but not 2);
// - a signed and an unsigned integer: their 32-bit patterns;
// - Empty, or an Object against another kind: never.
bool PropertyValue::equivalent(const PropertyValue& other) const {
    if (type == other.type)
        return *this == other;
    if (type == Empty || other.type == Empty || type == Object || other.type == Object)
        return false;
    if (type == String)
        return other.equivalent(*this);
    if (other.type == String) {
        switch (type) {
        case Bool:
            return payload.b == static_cast<bool>(other);
        case Int:
            return payload.i == static_cast<int>(other);
        case UInt:
            return payload.u == static_cast<unsigned int>(other);
        default:
            return payload.d == static_cast<double>(other);
        }
    }
    if (type == Double || other.type == Double || type == Bool || other.type == Bool)
        return exactDouble(*this) == exactDouble(other);
    return static_cast<unsigned int>(*this) == static_cast<unsigned int>(other);
}

PropertyValue::operator bool() const {
    switch (type) {
    case Bool:
        return payload.b;
    case Int:
    case UInt:
        return payload.u != 0;
    case Double:
        return payload.d != 0.0;
    case String:
        return destringify<bool>(std::string(textData()));
    default:
        return false;
    }
}

PropertyValue::operator int() const {
    switch (type) {
    case Bool:
        return payload.b ? 1 : 0;
    case Int:
    case UInt:
        return payload.i;
    case Double:
        return WinCrt::doubleToInt32(payload.d);
    case String:
        return textToInt(textData());
    default:
        return 0;
    }
}

PropertyValue::operator unsigned int() const {
    switch (type) {
    case Bool:
        return payload.b ? 1u : 0u;
    case Int:
    case UInt:
        return payload.u;
    case Double:
        return WinCrt::doubleToUInt32(payload.d);
    case String:
        return textToUInt(textData());
    default:
        return 0;
    }
}

// Integers reach double through single precision: 16777217 gives 16777216.0.
PropertyValue::operator double() const {
    switch (type) {
    case Double:
        return payload.d;
    case String:
        return textToDouble(textData());
    case Bool:
    case Int:
    case UInt:
        return static_cast<double>(static_cast<float>(*this));
    default:
        return 0.0;
    }
}

PropertyValue::operator float() const {
    switch (type) {
    case Bool:
        return payload.b ? 1.0f : 0.0f;
    case Int:
        return static_cast<float>(payload.i);
    case UInt:
        return static_cast<float>(payload.u);
    case Double:
        return static_cast<float>(payload.d);
    case String:
        return static_cast<float>(textToDouble(textData()));
    default:
        return 0.0f;
    }
}

PropertyValue::operator std::string() const {
    switch (type) {
    case Empty:
        return "0";
    case Bool:
        return stringify(payload.b);
    case Int:
        return stringify<int>(payload.i);
    case UInt:
        return stringify<unsigned int>(payload.u);
    case Double:
        return stringify<double>(payload.d);
    case String:
        return textData();
    default:
        return std::string();
    }
}

PropertyValue::operator std::wstring() const {
    return widen(static_cast<std::string>(*this));
}

PropertyValue::operator SmartPtr<RefCount>() const {
    if (type != Object)
        return SmartPtr<RefCount>();
    return SmartPtr<RefCount>(payload.o);
}

const void* PropertyValue::toPtr() const {
    switch (type) {
    case String:
        return textData();
    case Object:
        return payload.o;
    default:
        return &payload;
    }
}

} // namespace Qvist
