/*
 * Keeps one attribute value as a kind in type_ and a slot in value_, converts it on request, and
 * writes and reads a tagged text form. Small values and short texts lie in the slot; long texts,
 * context colours, matrices and rectangles are owned copies behind a pointer; objects are shared
 * by reference count. The kind decides how release frees the slot, so both have to change
 * together. Assignments free the old value through release or setObject before the new one counts.
 * Typed getters parse a text afresh at each call and do not store the result. appendSerialised
 * puts a tag before the value, and fromString picks the parser by it.
 */
#include "dom/Attribute.h"

#include "core/BackingStore.h"
#include "core/GlyphMapping.h"
#include "core/PlainNumber.h"
#include "core/TextConv.h"
#include "core/WinCrt.h"
#include "dom/NodeBlocks.h"
#include "dom/Path.h"
#include "qvplatform/Text.h"
#include "resources/Resource.h"
#include "resources/ResourceDict.h"
#include "resources/ResourceReference.h"

#include <algorithm>
#include <string_view>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <locale>
#include <sstream>

namespace Qvist::Dom {

namespace {

// One number read from the start of the text as a standard stream reads it: leading blanks
// skipped, reading stopped at the first character that cannot continue it. `ok` tells
// whether the stream read a number; when not, the value is what the stream stored (0, or the
// largest value for a number out of range).
template <class T> T readNumber(const std::string& text, bool& ok) {
    std::istringstream in(text);
    // The classic locale keeps the decimal point a dot, whatever global locale the program has
    // set.
    in.imbue(std::locale::classic());
    T value{};
    in >> value;
    // Read as int, "12abc" gives 12 with ok true, "abc" gives 0 with ok false, and "99999999999"
    // gives 2147483647 with ok false.
    ok = !in.fail();
    return value;
}

// A double as "[DOUBLE]" carries it: a number, or one of the texts formatG gives the values
// no number reads as ("inf", "-inf", "nan"); anything else as the stream leaves it.
double readDouble(const std::string& text) {
    bool ok = false;
    const double v = readNumber<double>(text, ok);
    if (ok)
        return v;
    // Only texts the stream refused get here. A blank or empty text gives an empty word, which
    // matches none of the prefixes, so the stream's value is returned.
    const size_t start = text.find_first_not_of(whitespaceChars<char>());
    const std::string word = start == std::string::npos ? std::string() : text.substr(start);
    // Only the beginning is compared, so "infinity" counts as "inf".
    auto startsWith = [&](const char* prefix) { return word.rfind(prefix, 0) == 0; };
    if (startsWith("inf"))
        return std::numeric_limits<double>::infinity();
    if (startsWith("-inf"))
        return -std::numeric_limits<double>::infinity();
    // The sign of a NaN is not kept: both spellings give the same quiet NaN.
    if (startsWith("nan") || startsWith("-nan"))
        return std::numeric_limits<double>::quiet_NaN();
    return v;
}

// A text attribute of the text up to its first zero byte, as from a C string.
Attribute textOf(std::string_view text) {
    // The view need not end with a zero, so the length is passed on explicitly. The five bytes
    // "ab", zero, "cd" become the text "ab".
    const size_t zero = text.find('\0');
    return Attribute(text.data(), zero == std::string_view::npos ? text.size() : zero);
}

// The strict reading behind toInt and toReal: it throws where fromString would keep whatever value
// the stream left. A number out of range for T counts as a failure too.
template <class T> T checkedNumber(const char* text) {
    bool ok = false;
    const T v = readNumber<T>(text, ok);
    if (!ok)
        throw AttributeNumberException(text);
    return v;
}

// An attribute holding a new object, which it keeps alive from here on.
template <class T> Attribute holding(T* created) {
    // The attribute takes its own reference through setObject while keep is still in scope.
    SmartPtr<T> keep(created);
    return Attribute(static_cast<RefCount*>(created));
}

// The bytes of a resource's serialised form, two upper-case digits each.
std::string hexOf(const Resource& resource) {
    SmartPtr<BackingStore> bytes = resource.serialise();
    // The whole form is wanted, so reading starts at offset 0 wherever serialise left the
    // position.
    bytes->seekStart(0);
    std::string out;
    out.reserve(bytes->size() * 2);
    char chunk[1024];
    // A read of 0 bytes ends the loop; a shorter chunk does not, since only the n bytes delivered
    // are used.
    while (size_t n = bytes->read(chunk, sizeof chunk))
        for (size_t i = 0; i < n; ++i)
            QvPlatform::appendHexByte(out, static_cast<uint8_t>(chunk[i]));
    return out;
}

// The resource that hexadecimal digits of a serialised form denote; null when the text is
// not an even number of hexadecimal digits or its bytes are not a resource.
SmartPtr<Resource> resourceFromHex(const std::string& hex) {
    if (hex.size() % 2)
        return nullptr;
    // The size argument is an int, hence the cap at INT32_MAX before the cast. It is half the
    // digit count, as two digits make one byte.
    SmartPtr<BackingStore> bytes(
        new BackingStore(static_cast<int>(std::min<size_t>(hex.size() / 2, INT32_MAX)), nullptr));
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = QvPlatform::hexDigit(hex[i]), low = QvPlatform::hexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return nullptr;
        // The first digit is the upper half: "4F" gives 4 and 15, so 4 << 4 | 15 = 79.
        bytes->write(static_cast<char>(high << 4 | low));
    }
    // Writing has moved the position to the end, and reconstruct has to read from the first byte.
    bytes->seekStart(0);
    return Resource::reconstruct(bytes);
}

// The matrices and rectangles attributes hold live in node blocks, as the nodes holding them.
template <class T> T* heldCopy(const T& value) {
    // The block is raw memory, and T is built in it by placement new. If T's copy constructor
    // throws, no object exists yet, so the block alone is given back.
    void* block = NodeBlocks::take(sizeof(T), false);
    try {
        return new (block) T(value);
    } catch (...) {
        NodeBlocks::give(block);
        throw;
    }
}

// Counterpart of heldCopy. The memory came from NodeBlocks and not from new, so the destructor is
// called by hand and the block returned; a plain delete would hand it to the wrong allocator.
template <class T> void dropHeld(T* held) {
    held->~T();
    NodeBlocks::give(held);
}

// Whether a value of the kind is kept apart from the attribute, in a copy of its own.
bool holdsItsOwnCopy(AttrType type, bool shortText) {
    // shortText matters for strings only; the flag may be stale for other kinds. Objects are not
    // listed because copies share them.
    return (type == ATTR_STRING && !shortText) || type == ATTR_CONTEXT_COLOUR || type == ATTR_MATRIX ||
           type == ATTR_RECT;
}

// Indexed by AttrType, from ATTR_STRING = 0 to ATTR_RECT = 8, so the order must follow the enum. A
// new kind numbered below ATTR_REFCOUNT needs its tag at the same position.
const char* const kTags[] = {"[STRING]",         "[INTEGER]", "[DOUBLE]", "[BOOLEAN]", "[COLOUR]",
                             "[CONTEXT_COLOUR]", "[POINT]",   "[MATRIX]", "[RECT]"};

} // namespace

// The stream failure part carries a fixed message; the offending text appears only in the
// Exception part.
AttributeNumberException::AttributeNumberException(const std::string& text)
    : std::ios_base::failure("ios_base::failbit set"),
      Exception("AttributeNumberException", "Not a number: " + text) {}

Attribute::Attribute(const char* text) : type_(ATTR_STRING) {
    setText(text, std::strlen(text));
}
// The length is counted on the C string, so a text with a zero byte inside is cut there.
Attribute::Attribute(const std::string& text) : type_(ATTR_STRING) {
    setText(text.c_str(), std::strlen(text.c_str()));
}
// The source needs no zero at its end, since setText adds one.
Attribute::Attribute(const char* text, size_t length) : type_(ATTR_STRING) {
    setText(text, length);
}
Attribute::Attribute(int value) : type_(ATTR_INTEGER) {
    value_.integer = value;
}
// The slot holds 32 bits. Where long is wider the upper bits are dropped: 4294967301 is stored as
// 5.
Attribute::Attribute(long value) : type_(ATTR_INTEGER) {
    value_.integer = static_cast<int32_t>(value);
}
Attribute::Attribute(double value) : type_(ATTR_DOUBLE) {
    value_.real = value;
}
Attribute::Attribute(bool value) : type_(ATTR_BOOLEAN) {
    value_.boolean = value;
}
// Only the packed number is stored; toColour builds the Colour again from it.
Attribute::Attribute(const Colour& value) : type_(ATTR_COLOUR) {
    value_.colour = value.colour();
}
Attribute::Attribute(const ContextColour& value) : type_(ATTR_CONTEXT_COLOUR) {
    value_.contextColour = new ContextColour(value);
}
Attribute::Attribute(const Point& value) : type_(ATTR_POINT) {
    value_.point = {value.x, value.y};
}
Attribute::Attribute(const Matrix& value) : type_(ATTR_MATRIX) {
    value_.matrix = heldCopy(value);
}
Attribute::Attribute(const Rect& value) : type_(ATTR_RECT) {
    value_.rect = heldCopy(value);
}
Attribute::Attribute(RefCount* object) : type_(ATTR_REFCOUNT) {
    // setObject sees type_ already set to ATTR_REFCOUNT and would release whatever pointer the
    // slot held, so it must be null first.
    value_.object = nullptr;
    setObject(object);
}

// A value that lies in the slot (numbers, booleans, colours, points, short texts) or is shared
// (an object) is copied with the slot; a value of the attribute's own is copied again.
Attribute::Attribute(const Attribute& other)
    : type_(other.type_), nsIndex_(other.nsIndex_), shortText_(other.shortText_), value_(other.value_) {
    if (type_ == ATTR_REFCOUNT) {
        // The pointer came along with the slot; this is the reference that release gives up later.
        if (value_.object)
            value_.object->addRef();
        return;
    }
    if (!holdsItsOwnCopy(type_, shortText_))
        return;
    // The slot still holds the other attribute's pointer. Without this reset copyValue would call
    // release on it and free the value that the other attribute owns.
    type_ = ATTR_INTEGER;
    value_.integer = 0;
    copyValue(other);
}

// The integer 0 is a valid value that owns nothing, and takeFrom overwrites it.
Attribute::Attribute(Attribute&& other) noexcept : type_(ATTR_INTEGER) {
    value_.integer = 0;
    takeFrom(other);
}

// Takes over the slot as it is, pointers included, with no allocation and no change of reference
// counts. This attribute's old value must already be released, or it leaks. Turning the other into
// an integer stops it from freeing what it has just handed over.
void Attribute::takeFrom(Attribute& other) noexcept {
    type_ = other.type_;
    nsIndex_ = other.nsIndex_;
    shortText_ = other.shortText_;
    value_ = other.value_;
    other.type_ = ATTR_INTEGER;
    other.value_.integer = 0;
}

// Frees what the kind owns and leaves the integer 0, so a second call does nothing. shortText_ and
// nsIndex_ stay as they are; the flag is read only while the kind is a string.
void Attribute::release() {
    switch (type_) {
    case ATTR_STRING:
        if (!shortText_)
            delete[] value_.text;
        break;
    case ATTR_CONTEXT_COLOUR:
        delete value_.contextColour;
        break;
    case ATTR_MATRIX:
        dropHeld(value_.matrix);
        break;
    case ATTR_RECT:
        dropHeld(value_.rect);
        break;
    case ATTR_REFCOUNT:
        if (value_.object)
            value_.object->relRef();
        break;
    default:
        break;
    }
    type_ = ATTR_INTEGER;
    value_.integer = 0;
}

// Writes over the slot without freeing it, so callers release first or are constructing. The limit
// leaves room for the zero: 23 characters fill the 24 bytes of the slot, 24 characters go to the
// heap with 25 bytes. The caller sets type_. The source must not lie in the storage being
// replaced.
void Attribute::setText(const char* text, size_t length) {
    shortText_ = length < kShortText;
    char* copy = shortText_ ? value_.shortText : new char[length + 1];
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    if (!shortText_)
        value_.text = copy;
}

// The new object gains its reference before the old one loses its own, so setting the object
// already held cannot destroy it in between. The old one goes last, when the slot already names
// the new object. Null is accepted and leaves an attribute of the object kind with no object.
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

// Makes this attribute's value a copy of the other's; the other may share storage with this
// one only when it is this one, which callers exclude.
void Attribute::copyValue(const Attribute& other) {
    // nsIndex_ is not touched here; the copy constructor and the copy assignment carry it over
    // themselves.
    switch (other.type_) {
    case ATTR_STRING: {
        const char* text = other.chars();
        release();
        type_ = ATTR_STRING;
        setText(text, std::strlen(text));
        break;
    }
    // For this kind, matrices and rectangles, the typed assignment clones the value before it
    // releases the old one.
    case ATTR_CONTEXT_COLOUR:
        *this = *other.value_.contextColour;
        break;
    case ATTR_MATRIX:
        *this = *other.value_.matrix;
        break;
    case ATTR_RECT:
        *this = *other.value_.rect;
        break;
    case ATTR_REFCOUNT:
        setObject(other.value_.object);
        break;
    // The remaining kinds lie wholly in the slot, so once the old value is gone the slot is copied
    // as it is.
    default:
        release();
        type_ = other.type_;
        value_ = other.value_;
        break;
    }
}

// Copies the namespace index as well as the value, unlike the assignments from plain values, which
// leave nsIndex_ alone.
Attribute& Attribute::operator=(const Attribute& other) {
    if (this == &other)
        return *this;
    copyValue(other);
    nsIndex_ = other.nsIndex_;
    return *this;
}

Attribute& Attribute::operator=(Attribute&& other) noexcept {
    // Without this test a self-move would release the value and end as the integer 0.
    if (this != &other) {
        release();
        takeFrom(other);
    }
    return *this;
}

// Goes by the C string, so the text is cut at its first zero byte, as in the constructor.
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
Attribute& Attribute::operator=(const Colour& value) {
    release();
    type_ = ATTR_COLOUR;
    value_.colour = value.colour();
    return *this;
}
// The value may live inside this attribute: the copy is made before the old one goes.
Attribute& Attribute::operator=(const ContextColour& value) {
    auto* copy = new ContextColour(value);
    release();
    type_ = ATTR_CONTEXT_COLOUR;
    value_.contextColour = copy;
    return *this;
}
Attribute& Attribute::operator=(const Point& value) {
    release();
    type_ = ATTR_POINT;
    value_.point = {value.x, value.y};
    return *this;
}
Attribute& Attribute::operator=(const Matrix& value) {
    // The reference may point at this attribute's own matrix, so it is copied before release. If
    // the copy throws, the old value is still in place.
    auto* copy = heldCopy(value);
    release();
    type_ = ATTR_MATRIX;
    value_.matrix = copy;
    return *this;
}
Attribute& Attribute::operator=(const Rect& value) {
    // Copied before release for the same reasons as a matrix.
    auto* copy = heldCopy(value);
    release();
    type_ = ATTR_RECT;
    value_.rect = copy;
    return *this;
}
Attribute& Attribute::operator=(RefCount* object) {
    // No release beforehand: setObject handles the old value, and its order matters when the same
    // object is assigned again.
    setObject(object);
    return *this;
}

// Null when the attribute is not an object, when the object pointer is null, or when the object is
// not a T. Callers use it both as a test and as an access.
template <class T> T* Attribute::object() const {
    return type_ == ATTR_REFCOUNT ? dynamic_cast<T*>(value_.object) : nullptr;
}

// Shared by toString and appendSerialised. With exact set, doubles and the numbers in points,
// rectangles, matrices and context colours use the digits that read back as the same value; the
// other kinds give the same text either way.
std::string Attribute::text(bool exact) const {
    switch (type_) {
    case ATTR_STRING:
        return chars();
    case ATTR_INTEGER:
        return std::to_string(value_.integer);
    case ATTR_DOUBLE:
        return exact ? WinCrt::formatGExact(value_.real) : WinCrt::formatG(value_.real);
    case ATTR_BOOLEAN:
        return value_.boolean ? "true" : "false";
    case ATTR_COLOUR:
        return toColour().toString();
    case ATTR_CONTEXT_COLOUR:
        return exact ? value_.contextColour->toExactString() : value_.contextColour->toString();
    case ATTR_POINT:
        return exact ? toPoint().toExactString() : toPoint().toString();
    case ATTR_MATRIX:
        return exact ? value_.matrix->toExactString() : value_.matrix->toString();
    case ATTR_RECT:
        return exact ? value_.rect->toExactString() : value_.rect->toString();
    case ATTR_REFCOUNT:
        if (const Path* p = object<Path>())
            return p->toString();
        if (const GlyphMapping* g = object<GlyphMapping>())
            return g->toString();
        if (const Resource* r = object<Resource>())
            return hexOf(*r);
        // A null object, or one of none of the three types tried, has empty text.
        return std::string();
    default:
        return std::string();
    }
}

std::string Attribute::toString() const {
    return text(false);
}

bool Attribute::hasText(std::string_view text) const {
    return type_ == ATTR_STRING ? text == chars() : text == toString();
}

std::string Attribute::serialise() const {
    std::string out;
    appendSerialised(out);
    return out;
}

void Attribute::appendSerialised(std::string& out) const {
    // Relies on ATTR_REFCOUNT having the highest number: every kind below it has an entry in
    // kTags. The integer 5 is written as "[INTEGER]5".
    if (type_ < ATTR_REFCOUNT) {
        out += kTags[type_];
        // A text is appended from where it lies, without the temporary string that text() would
        // build.
        if (type_ == ATTR_STRING)
            out += chars();
        else
            out += text(true);
        return;
    }
    if (type_ != ATTR_REFCOUNT)
        return;
    // The tag for a null object or one of a type not tested below. The first match wins, so
    // Resource is tested last: an object that is also one of the types before it gets the narrower
    // tag.
    const char* tag = "[REFCOUNT]";
    if (object<Path>())
        tag = "[PATH]";
    else if (object<ResourceDict>())
        tag = "[RESDICT]";
    else if (object<ResourceReference>())
        tag = "[RESREF]";
    else if (object<GlyphMapping>())
        tag = "[GLYPH_MAP]";
    else if (object<Resource>())
        tag = "[RESOURCE]";
    out += tag;
    out += text(true);
}

// Anything that does not start with a complete, known tag is taken as plain text. Only the first
// tag is removed, so "[STRING][INTEGER]5" gives the text "[INTEGER]5" and a text that looks tagged
// survives the round trip.
Attribute Attribute::fromString(std::string_view text) {
    if (text.empty() || text[0] != '[')
        return textOf(text);
    const size_t close = text.find(']');
    if (close == std::string_view::npos)
        return textOf(text);
    const std::string_view tag = text.substr(0, close + 1);
    const std::string_view rest = text.substr(close + 1);
    if (tag == "[STRING]")
        return textOf(rest);
    bool ok = false; // "[INTEGER]" takes what the stream read, number or not
    int integer = 0;
    double real = 0;
    // readPlainNumber is tried first; the copy of the text and the stream are made only when it
    // declines. A failed read does not throw here, unlike in toInt.
    if (tag == "[INTEGER]")
        return Attribute(readPlainNumber(rest, integer) ? integer : readNumber<int>(std::string(rest), ok));
    if (tag == "[DOUBLE]")
        return Attribute(readPlainNumber(rest, real) ? real : readDouble(std::string(rest)));
    // The parsers below take a std::string, so the copy is put off until the text and number tags
    // are ruled out.
    const std::string value(rest);
    if (tag == "[BOOLEAN]")
        return Attribute(destringify<bool>(value));
    if (tag == "[POINT]")
        return Attribute(Point(value));
    if (tag == "[RECT]")
        return Attribute(Rect(value));
    if (tag == "[MATRIX]")
        return Attribute(Matrix(value));
    if (tag == "[COLOUR]")
        return Attribute(Colour(value));
    if (tag == "[CONTEXT_COLOUR]")
        return Attribute(ContextColour(value));
    if (tag == "[PATH]")
        return holding(new Path(value));
    if (tag == "[GLYPH_MAP]")
        return holding(new GlyphMapping(value));
    if (tag == "[RESOURCE]") {
        // Digits that do not decode, or bytes that are no resource, stay the text they were.
        if (SmartPtr<Resource> r = resourceFromHex(value))
            return Attribute(static_cast<RefCount*>(r.get()));
    }
    // The whole text is kept, its bracketed start included: "[x]5" stays "[x]5".
    return textOf(text);
}

bool Attribute::toBool() const {
    switch (type_) {
    case ATTR_STRING:
        return destringify<bool>(std::string(chars()));
    case ATTR_INTEGER:
        return value_.integer != 0;
    // A NaN compares unequal to zero and so counts as true.
    case ATTR_DOUBLE:
        return value_.real != 0.0;
    case ATTR_BOOLEAN:
        return value_.boolean;
    default:
        return false;
    }
}

// A text needs only to begin with a number: "12abc" gives 12 and "1.9" gives 1. One with no
// number, or one outside the int range such as "3000000000", throws AttributeNumberException.
// Kinds with no integer meaning give 0 without an error.
long Attribute::toInt() const {
    switch (type_) {
    case ATTR_STRING:
        return checkedNumber<int>(chars());
    case ATTR_INTEGER:
        return value_.integer;
    case ATTR_DOUBLE:
        return WinCrt::doubleToInt32(value_.real);
    case ATTR_BOOLEAN:
        return value_.boolean ? 1 : 0;
    case ATTR_COLOUR:
        // Keeps the low 32 bits of the packed colour and reads them as signed, so 0xFFFFFFFF gives
        // -1.
        return static_cast<int32_t>(static_cast<uint32_t>(value_.colour & 0xFFFFFFFFu));
    default:
        return 0;
    }
}

// Throws for texts as toInt does. A colour gives 0.0 here, although toInt returns its bits.
double Attribute::toReal() const {
    switch (type_) {
    case ATTR_STRING:
        return checkedNumber<double>(chars());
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

Colour Attribute::toColour() const {
    switch (type_) {
    case ATTR_STRING:
        return Colour(std::string(chars()));
    case ATTR_INTEGER:
        // Widened as a signed number first, so -1 arrives as a value with all 64 bits set.
        return Colour(static_cast<unsigned long long>(static_cast<int64_t>(value_.integer)));
    case ATTR_COLOUR:
        return Colour(value_.colour);
    default:
        return Colour();
    }
}

// Returns a copy, so changing the result does not change the attribute. Kinds other than text and
// context colour give a default one.
ContextColour Attribute::toContextColour() const {
    if (type_ == ATTR_STRING)
        return ContextColour(std::string(chars()));
    return type_ == ATTR_CONTEXT_COLOUR ? *value_.contextColour : ContextColour();
}

Point Attribute::toPoint() const {
    if (type_ == ATTR_STRING)
        return Point(std::string(chars()));
    return type_ == ATTR_POINT ? Point(value_.point.x, value_.point.y) : Point();
}

Rect Attribute::toRect() const {
    if (type_ == ATTR_STRING)
        return Rect(std::string(chars()));
    return type_ == ATTR_RECT ? *value_.rect : Rect();
}

Matrix Attribute::toMatrix() const {
    if (type_ == ATTR_STRING)
        return Matrix(std::string(chars()));
    return type_ == ATTR_MATRIX ? *value_.matrix : Matrix();
}

SmartPtr<Path> Attribute::toPath() const {
    if (type_ == ATTR_STRING)
        return new Path(std::string(chars()));
    if (type_ == ATTR_RECT)
        return new Path(*value_.rect);
    // Null for the remaining kinds and for objects that are not a path.
    return object<Path>();
}

// Unlike toPath, this and the three getters after it do not parse a text: they give null unless
// the attribute holds an object of the type asked for.
SmartPtr<GlyphMapping> Attribute::toGlyphMapping() const {
    return object<GlyphMapping>();
}
SmartPtr<Resource> Attribute::toResource() const {
    return object<Resource>();
}
SmartPtr<ResourceReference> Attribute::toResourceReference() const {
    return object<ResourceReference>();
}
SmartPtr<ResourceDict> Attribute::toResourceDict() const {
    return object<ResourceDict>();
}
// Needs no cast, so it returns the held object whatever its type.
SmartPtr<RefCount> Attribute::toRefCount() const {
    return type_ == ATTR_REFCOUNT ? SmartPtr<RefCount>(value_.object) : SmartPtr<RefCount>();
}

} // namespace Qvist::Dom
