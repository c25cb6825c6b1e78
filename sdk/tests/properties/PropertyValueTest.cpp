/*
 * Pins how a single value stores, converts, copies and compares its payload, which may be empty, a
 * bool, a number, a text or a counted object. Tables list the expected conversions and
 * comparisons, and the other tests assign values over each other and watch the kind, the text and
 * the reference count. Texts belong to one value each, while objects are shared by counting. Many
 * cases let the source live inside the value being overwritten, so the order of copying and
 * releasing matters.
 */
#include "properties/PropertyValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <cmath>
#include <limits>
#include <string>

using Qvist::PropertyValue;
using Qvist::RefCount;
using Qvist::SmartPtr;

namespace {

// Adds one to the caller's counter when it is destroyed. The counter is not owned, so the tests
// declare it ahead of the values that hold the object.
struct Counted : RefCount {
    explicit Counted(int* d) : destroyed(d) {}
    ~Counted() override { ++*destroyed; }
    int* destroyed;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// One row gives a value and what each conversion must return. The kind is written as a plain
// number, from 0 for empty to 6 for an object.
struct Conversion {
    const char* what;
    PropertyValue value;
    int kind;
    bool b;
    int i;
    unsigned int u;
    double d; // NaN here: the result must be NaN
    float f;
    // Null skips the text checks, which the NaN row uses.
    const char* text;
};

} // namespace

TEST(PropertyValue, ConversionMatrix) {
    int destroyed = 0;
    SmartPtr<RefCount> object(new Counted(&destroyed));
    // Doubles are cut towards zero before they become integers, and negatives wrap: -2.7 gives -2
    // and 4294967294. The largest unsigned value becomes 4294967296.0 because single precision
    // rounds it up. Texts are read as far as they make a number, so "600dpi" gives 600. Integer
    // reading stops earlier than double reading: "1e400" gives the integer 1, hence true, while
    // the double is out of range and gives 0. Among the texts listed, those that read as true are
    // "True" or have the integer 1.
    const Conversion cases[] = {
        {"empty", PropertyValue(), 0, false, 0, 0u, 0.0, 0.0f, "0"},
        {"true", PropertyValue(true), 1, true, 1, 1u, 1.0, 1.0f, "true"},
        {"false", PropertyValue(false), 1, false, 0, 0u, 0.0, 0.0f, "false"},
        {"int -1", PropertyValue(-1), 2, true, -1, 4294967295u, -1.0, -1.0f, "-1"},
        {"int 0", PropertyValue(0), 2, false, 0, 0u, 0.0, 0.0f, "0"},
        // Integers reach double through single precision.
        {"int 2^24+1", PropertyValue(16777217), 2, true, 16777217, 16777217u, 16777216.0, 16777216.0f,
         "16777217"},
        {"uint max", PropertyValue(4294967295u), 3, true, -1, 4294967295u, 4294967296.0, 4294967296.0f,
         "4294967295"},
        {"double 0.5", PropertyValue(0.5), 4, true, 0, 0u, 0.5, 0.5f, "0.5"},
        {"double 600", PropertyValue(600.0), 4, true, 600, 600u, 600.0, 600.0f, "600"},
        {"double 0.1", PropertyValue(0.1), 4, true, 0, 0u, 0.1, 0.1f, "0.1"},
        {"double -2.7", PropertyValue(-2.7), 4, true, -2, 4294967294u, -2.7, -2.7f, "-2.7"},
        {"double -1", PropertyValue(-1.0), 4, true, -1, 4294967295u, -1.0, -1.0f, "-1"},
        {"double 3e9", PropertyValue(3e9), 4, true, INT_MIN, 3000000000u, 3e9, 3e9f, "3e+009"},
        {"double 1234567", PropertyValue(1234567.0), 4, true, 1234567, 1234567u, 1234567.0, 1234567.0f,
         "1.23457e+006"},
        {"double 1e-5", PropertyValue(0.00001), 4, true, 0, 0u, 0.00001, 0.00001f, "1e-005"},
        {"double NaN", PropertyValue(kNaN), 4, true, INT_MIN, 0u, kNaN, 0.0f, nullptr},
        {"float", PropertyValue(0.25f), 4, true, 0, 0u, 0.25, 0.25f, "0.25"},
        {"text True", PropertyValue("True"), 5, true, 0, 0u, 0.0, 0.0f, "True"},
        {"text TRUE", PropertyValue("TRUE"), 5, false, 0, 0u, 0.0, 0.0f, "TRUE"},
        {"text false", PropertyValue("false"), 5, false, 0, 0u, 0.0, 0.0f, "false"},
        {"text 1", PropertyValue("1"), 5, true, 1, 1u, 1.0, 1.0f, "1"},
        {"text 2", PropertyValue("2"), 5, false, 2, 2u, 2.0, 2.0f, "2"},
        {"text 600dpi", PropertyValue("600dpi"), 5, false, 600, 600u, 600.0, 600.0f, "600dpi"},
        {"text 1.5mm", PropertyValue("1.5mm"), 5, true, 1, 1u, 1.5, 1.5f, "1.5mm"},
        {"text 0x10", PropertyValue("0x10"), 5, false, 0, 0u, 0.0, 0.0f, "0x10"},
        {"text -1", PropertyValue("-1"), 5, false, -1, 4294967295u, -1.0, -1.0f, "-1"},
        {"text spaced", PropertyValue(" \t42 "), 5, false, 42, 42u, 42.0, 42.0f, " \t42 "},
        {"text signed", PropertyValue("+7"), 5, false, 7, 7u, 7.0, 7.0f, "+7"},
        {"text fraction", PropertyValue(".5e1x"), 5, false, 0, 0u, 5.0, 5.0f, ".5e1x"},
        {"text bare exponent", PropertyValue("2e"), 5, false, 2, 2u, 2.0, 2.0f, "2e"},
        {"text int min", PropertyValue("-2147483648"), 5, false, INT_MIN, 2147483648u, -2147483648.0,
         -2147483648.0f, "-2147483648"},
        {"text uint max", PropertyValue("4294967295"), 5, false, 0, 4294967295u, 4294967295.0, 4294967296.0f,
         "4294967295"},
        {"text too large", PropertyValue("99999999999"), 5, false, 0, 0u, 99999999999.0, 99999999999.0f,
         "99999999999"},
        {"text huge double", PropertyValue("1e400"), 5, true, 1, 1u, 0.0, 0.0f, "1e400"},
        {"text words", PropertyValue("abc"), 5, false, 0, 0u, 0.0, 0.0f, "abc"},
        {"text inf", PropertyValue("inf"), 5, false, 0, 0u, 0.0, 0.0f, "inf"},
        {"text empty", PropertyValue(""), 5, false, 0, 0u, 0.0, 0.0f, ""},
        {"object", PropertyValue(object), 6, false, 0, 0u, 0.0, 0.0f, ""},
        {"null object", PropertyValue(SmartPtr<RefCount>()), 6, false, 0, 0u, 0.0, 0.0f, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PropertyValue& v = c.value;
        EXPECT_EQ(v.propertyType(), c.kind);
        EXPECT_EQ(static_cast<bool>(v), c.b);
        EXPECT_EQ(static_cast<int>(v), c.i);
        EXPECT_EQ(static_cast<unsigned int>(v), c.u);
        // NaN is unequal to itself, so an ordinary comparison would fail. The float is expected to
        // be NaN too, and the `f` entry of that row is not used.
        if (std::isnan(c.d)) {
            EXPECT_TRUE(std::isnan(static_cast<double>(v)));
            EXPECT_TRUE(std::isnan(static_cast<float>(v)));
        } else {
            EXPECT_EQ(static_cast<double>(v), c.d);
            EXPECT_EQ(static_cast<float>(v), c.f);
        }
        if (c.text) {
            EXPECT_EQ(static_cast<std::string>(v), c.text);
            // Widening character by character is enough because the texts in the table are plain
            // ASCII.
            EXPECT_EQ(static_cast<std::wstring>(v), std::wstring(c.text, c.text + std::strlen(c.text)));
        }
        // Values of other kinds convert to a null pointer. For objects the expected pointer comes
        // from toPtr(), so the null-object row passes with null on both sides.
        SmartPtr<RefCount> asObject = v;
        EXPECT_EQ(asObject.get(), c.kind == 6 ? static_cast<const RefCount*>(v.toPtr()) : nullptr);
    }
}

TEST(PropertyValue, WideTextIsStoredAsUtf8) {
    PropertyValue fromWide(std::wstring(L"caf\u00e9"));
    EXPECT_EQ(fromWide.propertyType(), PropertyValue::String);
    EXPECT_EQ(static_cast<std::string>(fromWide), "caf\xC3\xA9");
    EXPECT_EQ(static_cast<std::wstring>(fromWide), L"caf\u00e9");
    // U+20AC needs three bytes in UTF-8, against two for U+00E9.
    PropertyValue fromWideC(L"\u20ac");
    EXPECT_EQ(static_cast<std::string>(fromWideC), "\xE2\x82\xAC");
    // A surrogate pair becomes one four-byte sequence.
    PropertyValue pair(std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)});
    EXPECT_EQ(static_cast<std::string>(pair), "\xF0\x9F\x98\x80");
}

TEST(PropertyValue, TextIsCutAtItsFirstNul) {
    // The explicit length brings the NUL and what follows into the string; from the literal alone
    // the string would end at "ab" and prove nothing.
    PropertyValue v(std::string("ab\0cd", 5));
    EXPECT_EQ(static_cast<std::string>(v), "ab");
    v = std::string("xy\0z", 4);
    EXPECT_EQ(static_cast<std::string>(v), "xy");
}

TEST(PropertyValue, EveryTextValueOwnsItsOwnCopy) {
    PropertyValue a("first");
    PropertyValue b(a);
    // For a text, toPtr() gives the address of the characters, so different addresses mean
    // separate copies.
    EXPECT_NE(a.toPtr(), b.toPtr());
    PropertyValue c(1);
    c = a;
    EXPECT_NE(c.toPtr(), a.toPtr());
    // The new text is longer than the old one, so a shared buffer would show up in `b` or `c`.
    a = "changed and longer than before";
    EXPECT_EQ(static_cast<std::string>(b), "first");
    EXPECT_EQ(static_cast<std::string>(c), "first");
    // A text value's own text assigned back to it.
    a = static_cast<const char*>(a.toPtr());
    EXPECT_EQ(static_cast<std::string>(a), "changed and longer than before");
    // Skips the eight characters of "changed ". The source lies within the text being replaced, so
    // it has to be copied before the old storage is reused or freed.
    a = static_cast<const char*>(a.toPtr()) + 8;
    EXPECT_EQ(static_cast<std::string>(a), "and longer than before");
}

// Texts short enough to be held in the value and texts of their own block, assigned over
// every kind of value and over each other, copied and moved.
TEST(PropertyValue, TextsOfEveryLengthReplaceAnyValue) {
    // Lengths 0, 2, 15, 16 and 40 lie on both sides of the limit between texts held in the value
    // and texts in a block of their own.
    const std::string texts[] = {"", "A4", std::string(15, 's'), std::string(16, 'l'), std::string(40, 'L')};
    int destroyed = 0;
    const PropertyValue others[] = {PropertyValue(),
                                    PropertyValue(true),
                                    PropertyValue(-3),
                                    PropertyValue(2.5),
                                    PropertyValue("x"),
                                    PropertyValue(std::string(15, 'y')),
                                    PropertyValue(std::string(60, 'z')),
                                    PropertyValue(SmartPtr<RefCount>(new Counted(&destroyed)))};
    for (const std::string& text : texts) {
        for (const PropertyValue& other : others) {
            SCOPED_TRACE(text.size());
            // A fresh copy of each starting kind, so that assigning a text has to release or
            // overwrite every sort of payload.
            PropertyValue v(other);
            v = text;
            EXPECT_EQ(v.propertyType(), PropertyValue::String);
            EXPECT_EQ(static_cast<std::string>(v), text);
            PropertyValue copy(other);
            copy = v;
            // Changing the source afterwards shows that `copy` has its own characters.
            v = "changed";
            EXPECT_EQ(static_cast<std::string>(copy), text);
            PropertyValue moved(std::move(copy));
            EXPECT_EQ(static_cast<std::string>(moved), text);
            // Moving leaves the source Empty instead of with a second claim on the same storage,
            // which would be released twice.
            EXPECT_EQ(copy.propertyType(), PropertyValue::Empty);
            copy = moved; // a moved-from value is usable
            EXPECT_TRUE(copy == moved);
        }
    }
    // `others` still holds the object, so the count stays zero only if no temporary value released
    // a reference that it did not own.
    EXPECT_EQ(destroyed, 0);
}

// The tail of a value's own text assigned back to it, from either kind of storage to either.
TEST(PropertyValue, OwnTextAssignedBackAcrossTheShortLimit) {
    // The text has 36 characters, so the starts 2, 20, 21 and 30 leave 34, 16, 15 and 6. The short
    // text has 15 and leaves 12 and 0, which covers long to long, long to short and short to
    // short.
    const std::string longText = "0123456789abcdefghijklmnopqrstuvwxyz";
    const std::string shortText = "fifteen letters";
    const struct {
        const std::string& text;
        size_t start;
    } cases[] = {{longText, 2},  {longText, 20}, {longText, 21},
                 {longText, 30}, {shortText, 3}, {shortText, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size() - c.start);
        PropertyValue v(c.text);
        // The source pointer leads into the storage of `v` itself. Writing the short form in
        // place, or freeing the block first, would destroy the characters before they are read.
        v = static_cast<const char*>(v.toPtr()) + c.start;
        EXPECT_EQ(static_cast<std::string>(v), c.text.substr(c.start));
    }
}

// An object whose only holder is the value being assigned the object's own text, as characters
// or as a value of either length: the text is copied before the object goes.
TEST(PropertyValue, TextFromTheObjectBeingReleased) {
    struct Named : RefCount {
        char text[32] = "held by the object itself";
        PropertyValue value;
    };
    const std::string held = "held by the object itself";
    // The text has 25 characters: cut 0 keeps them all, for the long form, and cut 14 leaves the
    // 11 of "ject itself", for the short one.
    for (size_t cut : {0u, 14u}) {
        Named* object = new Named;
        // `v` holds the only reference. Assigning a text to it destroys the object, and with it
        // the array that the text comes from.
        PropertyValue v{SmartPtr<RefCount>(object)};
        v = object->text + cut;
        EXPECT_EQ(static_cast<std::string>(v), held.substr(cut));

        Named* holder = new Named;
        holder->value = PropertyValue(held.substr(cut));
        PropertyValue w{SmartPtr<RefCount>(holder)};
        // Here the source is a whole PropertyValue that is a member of the object being released.
        // Its kind and text both have to be taken over before the reference is dropped.
        w = holder->value;
        EXPECT_EQ(w.propertyType(), PropertyValue::String);
        EXPECT_EQ(static_cast<std::string>(w), held.substr(cut));
    }
}

TEST(PropertyValue, AssignmentReplacesKindAndPayload) {
    PropertyValue v("text");
    v = 5;
    EXPECT_EQ(v.propertyType(), PropertyValue::Int);
    v = 5u;
    EXPECT_EQ(v.propertyType(), PropertyValue::UInt);
    // There is no separate kind for float; it is widened to Double, and 2.5 is exact in both.
    v = 2.5f;
    EXPECT_EQ(v.propertyType(), PropertyValue::Double);
    EXPECT_EQ(static_cast<double>(v), 2.5);
    v = true;
    EXPECT_EQ(v.propertyType(), PropertyValue::Bool);
    v = std::wstring(L"w");
    EXPECT_EQ(static_cast<std::string>(v), "w");
    v = L"wide";
    EXPECT_EQ(static_cast<std::string>(v), "wide");
    v = std::string("narrow");
    EXPECT_EQ(static_cast<std::string>(v), "narrow");
    // A null C text changes nothing.
    v = static_cast<const char*>(nullptr);
    v = static_cast<const wchar_t*>(nullptr);
    EXPECT_EQ(static_cast<std::string>(v), "narrow");
    v = PropertyValue();
    EXPECT_EQ(v.propertyType(), PropertyValue::Empty);
}

TEST(PropertyValue, ObjectValuesHoldExactlyOneReference) {
    int destroyed = 0;
    // The plain pointer reads the count without adding to it. `keep` holds one reference
    // throughout, so the object cannot vanish while it is being observed.
    Counted* raw = new Counted(&destroyed);
    SmartPtr<RefCount> keep(raw);
    {
        PropertyValue a(keep);
        EXPECT_EQ(raw->getRefCount(), 2u);
        PropertyValue b(a);
        EXPECT_EQ(raw->getRefCount(), 3u);
        {
            SmartPtr<RefCount> out = b;
            EXPECT_EQ(out.get(), raw);
            EXPECT_EQ(raw->getRefCount(), 4u);
        }
        // `out` is gone, which leaves three holders. Replacing the object in `b` with a number
        // drops its reference, so `keep` and `a` make two.
        b = 7;
        EXPECT_EQ(raw->getRefCount(), 2u);
        b = "text";
        b = a;
        EXPECT_EQ(raw->getRefCount(), 3u);
        // Replacing an object by a text has to release the reference just as a number does; the
        // count goes from 3 back to 2.
        b = std::string("text again");
        EXPECT_EQ(raw->getRefCount(), 2u);
    }
    // The end of the block destroyed `a`, and `b` held a text by then, so only `keep` remains.
    EXPECT_EQ(raw->getRefCount(), 1u);
    EXPECT_EQ(destroyed, 0);
}

TEST(PropertyValue, SelfAssignmentAndSameObjectKeepTheObjectAlive) {
    int destroyed = 0;
    PropertyValue a(SmartPtr<RefCount>(new Counted(&destroyed)));
    // Valid only while some value holds the object. It is last read before `a` and `b` are given
    // numbers.
    const RefCount* object = static_cast<const RefCount*>(a.toPtr());
    PropertyValue& self = a;
    // `a` is the sole holder. Releasing the old payload before taking the new one would bring the
    // count to zero and destroy the object being assigned.
    a = self;
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->getRefCount(), 1u);
    // A second value holding the same object, and the only other holder assigned from it.
    PropertyValue b(a);
    // The count goes from 2 to 1 here and back to 2 with the next line. Assigning `b` from `a`
    // then replaces an object by itself and must leave the count at 2.
    a = PropertyValue();
    a = b;
    b = a;
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->getRefCount(), 2u);
    // The count falls to 1 here and to 0 with the next line, so the object is destroyed exactly
    // once.
    a = 1;
    b = 2;
    EXPECT_EQ(destroyed, 1);

    PropertyValue text("keep me");
    text = static_cast<const PropertyValue&>(text);
    EXPECT_EQ(static_cast<std::string>(text), "keep me");
}

TEST(PropertyValue, EqualityNeedsTheSameKind) {
    int destroyed = 0;
    SmartPtr<RefCount> o1(new Counted(&destroyed)), o2(new Counted(&destroyed));
    struct Case {
        PropertyValue a, b;
        bool equal, unequal;
    };
    // An unequal pair is not simply one that is not equal: two empty values give false for both
    // operators. No conversion takes place, so -1 and 4294967295 differ although their 32 bits
    // agree. Doubles follow the usual floating-point rules, where 0.0 equals -0.0 and NaN equals
    // nothing.
    const Case cases[] = {
        {PropertyValue(), PropertyValue(), false, false},
        {PropertyValue(), PropertyValue(0), false, true},
        {PropertyValue(1), PropertyValue(1), true, false},
        {PropertyValue(-1), PropertyValue(4294967295u), false, true},
        {PropertyValue(1), PropertyValue(1.0), false, true},
        {PropertyValue(kNaN), PropertyValue(kNaN), false, true},
        {PropertyValue(0.0), PropertyValue(-0.0), true, false},
        {PropertyValue("A4"), PropertyValue("A4"), true, false},
        {PropertyValue("A4"), PropertyValue("a4"), false, true},
        {PropertyValue(true), PropertyValue("true"), false, true},
        {PropertyValue(o1), PropertyValue(o1), true, false},
        {PropertyValue(o1), PropertyValue(o2), false, true},
    };
    for (size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(cases[n].a == cases[n].b, cases[n].equal);
        EXPECT_EQ(cases[n].a != cases[n].b, cases[n].unequal);
    }
}

// Across kinds the test is symmetric, and numbers compare at full double precision.
TEST(PropertyValue, EquivalentAcrossKinds) {
    int destroyed = 0;
    SmartPtr<RefCount> o(new Counted(&destroyed));
    struct Case {
        PropertyValue a, b;
        bool result;
    };
    // Numbers are not sent through single precision here, so 16777217 differs from 16777216.0,
    // although a plain conversion to double would make them alike. A text is read as the other
    // side's kind: "600dpi" matches 600, and "-1" matches 4294967295. The text "1.23457e+006"
    // means 1234570 and so does not match 1234567. Empty values match nothing, not even each
    // other.
    const Case cases[] = {
        {PropertyValue(300), PropertyValue("300"), true},
        {PropertyValue(true), PropertyValue("True"), true},
        {PropertyValue(true), PropertyValue("TRUE"), false},
        {PropertyValue(false), PropertyValue("2"), true}, // "2" reads as false
        {PropertyValue(0.1), PropertyValue("0.1"), true},
        {PropertyValue(0.5), PropertyValue("0.5"), true},
        {PropertyValue(1234567.0), PropertyValue("1.23457e+006"), false},
        {PropertyValue(16777217), PropertyValue(16777216.0), false},
        {PropertyValue(16777217), PropertyValue(16777217.0), true},
        {PropertyValue(4294967295u), PropertyValue(4294967295.0), true},
        {PropertyValue(true), PropertyValue(1), true},
        {PropertyValue(true), PropertyValue(2), false},
        {PropertyValue(false), PropertyValue(0.0), true},
        {PropertyValue(-1), PropertyValue(4294967295u), true},
        {PropertyValue(600), PropertyValue("600dpi"), true},
        {PropertyValue(4294967295u), PropertyValue("-1"), true},
        {PropertyValue("A4"), PropertyValue("A4"), true},
        {PropertyValue("A4"), PropertyValue("A3"), false},
        {PropertyValue(kNaN), PropertyValue(kNaN), false},
        {PropertyValue(kNaN), PropertyValue("nan"), false},
        {PropertyValue(), PropertyValue(), false},
        {PropertyValue(), PropertyValue(0), false},
        {PropertyValue(), PropertyValue("0"), false},
        {PropertyValue(o), PropertyValue(o), true},
        {PropertyValue(o), PropertyValue(""), false},
        {PropertyValue(SmartPtr<RefCount>()), PropertyValue(0), false},
    };
    for (size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(n);
        // Each row is tried in both directions, since a conversion chosen from the left side alone
        // could give different answers.
        EXPECT_EQ(cases[n].a.equivalent(cases[n].b), cases[n].result);
        EXPECT_EQ(cases[n].b.equivalent(cases[n].a), cases[n].result);
    }
}

TEST(PropertyValue, ToPtrPointsAtThePayload) {
    PropertyValue i(42);
    // The pointer leads to the payload itself, so the caller has to cast to the type that fits the
    // kind: a 32-bit integer here, a double or a bool below.
    EXPECT_EQ(*static_cast<const int32_t*>(i.toPtr()), 42);
    PropertyValue d(2.5);
    EXPECT_EQ(*static_cast<const double*>(d.toPtr()), 2.5);
    PropertyValue b(true);
    EXPECT_TRUE(*static_cast<const bool*>(b.toPtr()));
    PropertyValue s("A4");
    EXPECT_STREQ(static_cast<const char*>(s.toPtr()), "A4");
    PropertyValue o{SmartPtr<RefCount>()};
    // For an object, the result is the held pointer and not the address where it is kept, so an
    // object value without an object gives null.
    EXPECT_EQ(o.toPtr(), nullptr);
}
