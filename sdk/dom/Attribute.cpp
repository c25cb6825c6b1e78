#include "dom/Attribute.h"

#include "core/TextConv.h"

#include <cstdint>
#include <cstring>
#include <locale>
#include <sstream>

namespace Qvist::Dom {

namespace {

// Numbers read from text as a standard stream does, with failure raised as an exception.
template <class T> T readNumber(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in.exceptions(std::ios::failbit | std::ios::badbit);
    T value{};
    in >> value;
    return value;
}

// The same reading without the check: an unreadable value gives whatever the stream left.
template <class T> T readNumberUnchecked(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    T value{};
    in >> value;
    return value;
}

// Truncation toward zero into 32 bits; a value out of range (or NaN) gives INT32_MIN, the
// result the conversion instruction itself gives.
long truncateToInt32(double v) {
    if (!(v > -2147483649.0 && v < 2147483648.0))
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

} // namespace

Attribute::Attribute(const char* text) : type_(ATTR_STRING) {
    setText(text, std::strlen(text));
}
Attribute::Attribute(const std::string& text) : type_(ATTR_STRING) {
    setText(text.c_str(), std::strlen(text.c_str()));
}
Attribute::Attribute(const char* text, size_t length) : type_(ATTR_STRING) {
    setText(text, length);
}
Attribute::Attribute(int value) : type_(ATTR_INTEGER) {
    value_.integer = value;
}
Attribute::Attribute(long value) : type_(ATTR_INTEGER) {
    value_.integer = static_cast<int32_t>(value);
}
Attribute::Attribute(double value) : type_(ATTR_DOUBLE) {
    value_.real = value;
}
Attribute::Attribute(bool value) : type_(ATTR_BOOLEAN) {
    value_.boolean = value;
}
Attribute::Attribute(RefCount* object) : type_(ATTR_REFCOUNT) {
    value_.object = nullptr;
    setObject(object);
}

Attribute::Attribute(const Attribute& other) : type_(ATTR_INTEGER), nsIndex_(other.nsIndex_) {
    value_.integer = 0;
    *this = other;
    nsIndex_ = other.nsIndex_;
}

Attribute::Attribute(Attribute&& other) noexcept : type_(ATTR_INTEGER) {
    value_.integer = 0;
    takeFrom(other);
}

Attribute::~Attribute() {
    release();
}

void Attribute::takeFrom(Attribute& other) noexcept {
    type_ = other.type_;
    nsIndex_ = other.nsIndex_;
    value_ = other.value_;
    other.type_ = ATTR_INTEGER;
    other.value_.integer = 0;
}

void Attribute::release() {
    if (type_ == ATTR_STRING)
        delete[] value_.text;
    else if (type_ == ATTR_REFCOUNT && value_.object)
        value_.object->relRef();
    type_ = ATTR_INTEGER;
    value_.integer = 0;
}

void Attribute::setText(const char* text, size_t length) {
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    value_.text = copy;
}

void Attribute::setObject(RefCount* object) {
    if (object)
        object->addRef();
    RefCount* old = type_ == ATTR_REFCOUNT ? value_.object : nullptr;
    if (type_ != ATTR_REFCOUNT)
        release();
    type_ = ATTR_REFCOUNT;
    value_.object = object;
    if (old)
        old->relRef();
}

Attribute& Attribute::operator=(const Attribute& other) {
    if (this == &other)
        return *this;
    switch (other.type_) {
    case ATTR_STRING: {
        std::string copy(other.value_.text);
        release();
        type_ = ATTR_STRING;
        setText(copy.c_str(), copy.size());
        break;
    }
    case ATTR_REFCOUNT:
        setObject(other.value_.object);
        break;
    default:
        release();
        type_ = other.type_;
        value_ = other.value_;
        break;
    }
    nsIndex_ = other.nsIndex_;
    return *this;
}

Attribute& Attribute::operator=(Attribute&& other) noexcept {
    if (this != &other) {
        release();
        takeFrom(other);
    }
    return *this;
}

Attribute& Attribute::operator=(const std::string& text) {
    return *this = text.c_str();
}
Attribute& Attribute::operator=(const char* text) {
    std::string copy(text); // the text may live inside this attribute
    release();
    type_ = ATTR_STRING;
    setText(copy.c_str(), copy.size());
    return *this;
}
Attribute& Attribute::operator=(int value) {
    release();
    type_ = ATTR_INTEGER;
    value_.integer = value;
    return *this;
}
Attribute& Attribute::operator=(long value) {
    return *this = static_cast<int>(value);
}
Attribute& Attribute::operator=(double value) {
    release();
    type_ = ATTR_DOUBLE;
    value_.real = value;
    return *this;
}
Attribute& Attribute::operator=(bool value) {
    release();
    type_ = ATTR_BOOLEAN;
    value_.boolean = value;
    return *this;
}
Attribute& Attribute::operator=(RefCount* object) {
    setObject(object);
    return *this;
}

std::string Attribute::toString() const {
    switch (type_) {
    case ATTR_STRING:
        return value_.text;
    case ATTR_INTEGER:
        return std::to_string(value_.integer);
    case ATTR_DOUBLE: {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << value_.real;
        return out ? out.str() : std::string();
    }
    case ATTR_BOOLEAN:
        return value_.boolean ? "true" : "false";
    default:
        return std::string();
    }
}

std::string Attribute::serialise() const {
    static const char* const tags[] = {"[STRING]", "[INTEGER]",        "[DOUBLE]", "[BOOLEAN]",
                                       "[COLOUR]", "[CONTEXT_COLOUR]", "[POINT]",  "[MATRIX]",
                                       "[RECT]",   "[REFCOUNT]"};
    if (type_ > ATTR_REFCOUNT)
        return std::string();
    return tags[type_] + toString();
}

Attribute Attribute::fromString(const std::string& text) {
    if (text.empty() || text[0] != '[')
        return Attribute(text);
    size_t close = text.find(']');
    if (close == std::string::npos)
        return Attribute(text);
    std::string tag = text.substr(0, close + 1);
    std::string value = text.substr(close + 1);
    if (tag == "[STRING]")
        return Attribute(value);
    if (tag == "[INTEGER]")
        return Attribute(readNumberUnchecked<int>(value));
    if (tag == "[DOUBLE]")
        return Attribute(readNumberUnchecked<double>(value));
    if (tag == "[BOOLEAN]")
        return Attribute(destringify<bool>(value));
    return Attribute(text);
}

bool Attribute::toBool() const {
    switch (type_) {
    case ATTR_STRING:
        return destringify<bool>(std::string(value_.text));
    case ATTR_INTEGER:
        return value_.integer != 0;
    case ATTR_DOUBLE:
        return value_.real != 0.0;
    case ATTR_BOOLEAN:
        return value_.boolean;
    default:
        return false;
    }
}

long Attribute::toInt() const {
    switch (type_) {
    case ATTR_STRING:
        return readNumber<int>(value_.text);
    case ATTR_INTEGER:
        return value_.integer;
    case ATTR_DOUBLE:
        return truncateToInt32(value_.real);
    case ATTR_BOOLEAN:
        return value_.boolean ? 1 : 0;
    default:
        return 0;
    }
}

double Attribute::toReal() const {
    switch (type_) {
    case ATTR_STRING:
        return readNumber<double>(value_.text);
    case ATTR_INTEGER:
        return value_.integer;
    case ATTR_DOUBLE:
        return value_.real;
    case ATTR_BOOLEAN:
        return value_.boolean ? 1.0 : 0.0;
    default:
        return 0.0;
    }
}

SmartPtr<RefCount> Attribute::toRefCount() const {
    return type_ == ATTR_REFCOUNT ? SmartPtr<RefCount>(value_.object) : SmartPtr<RefCount>();
}

} // namespace Qvist::Dom
