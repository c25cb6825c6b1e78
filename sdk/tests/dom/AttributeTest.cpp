/*
 * Pins down the attribute value type: how a value is written as tagged text such as "[INTEGER]42"
 * and read back, how it converts to other kinds, and what copies, moves and assignments do to the
 * value held. Two text forms run through the tests: serialise gives the tag with enough digits to
 * restore the value, and toString gives untagged text with fewer digits. Shared objects are also
 * held by a SmartPtr in the test, so a lost or doubled reference shows as a wrong count.
 */
#include "core/GlyphMapping.h"
#include "core/RefCount.h"
#include "dom/Attribute.h"
#include "dom/Node.h"
#include "dom/Path.h"
#include "resources/NodeResource.h"
#include "resources/ResourceDict.h"
#include "resources/ResourceReference.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <deque>
#include <ios>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using Qvist::Dom::Attribute;

TEST(DomAttribute, TaggedTextForms) {
    struct Case {
        const char* text;
        Qvist::Dom::AttrType type;
        const char* value;
    };
    // A tag counts only in exact upper case and with its closing bracket; otherwise the whole text
    // becomes a string, brackets included. The first "]" ends the tag, so "[STRING]a]b" keeps
    // "a]b". After "[INTEGER]" a blank is skipped and reading stops at the first character that is
    // no digit, so " 42x" gives 42.
    const Case cases[] = {
        {"", Qvist::Dom::ATTR_STRING, ""},
        {"[INTEGER]42", Qvist::Dom::ATTR_INTEGER, "42"},
        {"[INTEGER] 42x", Qvist::Dom::ATTR_INTEGER, "42"},
        {"[integer]42", Qvist::Dom::ATTR_STRING, "[integer]42"},
        {"[no close", Qvist::Dom::ATTR_STRING, "[no close"},
        {"[BOOLEAN]True", Qvist::Dom::ATTR_BOOLEAN, "true"},
        {"[DOUBLE]0.5", Qvist::Dom::ATTR_DOUBLE, "0.5"},
        {"[STRING]a]b", Qvist::Dom::ATTR_STRING, "a]b"},
        {"[RESDICT]", Qvist::Dom::ATTR_STRING, "[RESDICT]"},
        {"plain", Qvist::Dom::ATTR_STRING, "plain"},
    };
    for (const auto& c : cases) {
        Attribute a = Attribute::fromString(c.text);
        EXPECT_EQ(a.getType(), c.type) << c.text;
        EXPECT_EQ(a.toString(), c.value) << c.text;
    }
    EXPECT_EQ(Attribute(-5).serialise(), "[INTEGER]-5");
    EXPECT_EQ(Attribute(true).serialise(), "[BOOLEAN]true");
    EXPECT_EQ(Attribute("a]b").serialise(), "[STRING]a]b");
    // A null object still has the object kind and is written as the tag with nothing after it.
    EXPECT_EQ(Attribute(static_cast<Qvist::RefCount*>(nullptr)).serialise(), "[REFCOUNT]");
    // Six significant digits, rounded: 1.23456789 becomes 1.23457.
    EXPECT_EQ(Attribute(1.23456789).toString(), "1.23457");
}

TEST(DomAttribute, Conversions) {
    EXPECT_EQ(Attribute(2.9).toInt(), 2);
    // The fraction is cut off toward zero. Rounding down would give -3.
    EXPECT_EQ(Attribute(-2.9).toInt(), -2);
    // NaN does not compare equal to zero, so it counts as true.
    EXPECT_TRUE(Attribute(std::nan("")).toBool());
    EXPECT_EQ(Attribute(" 12abc").toInt(), 12);
    EXPECT_DOUBLE_EQ(Attribute("2.5").toReal(), 2.5);
    // Text without a leading number raises, while " 12abc" above reads 12 and ignores its tail.
    EXPECT_THROW(Attribute("abc").toInt(), std::ios_base::failure);
    EXPECT_THROW(Attribute("").toReal(), std::ios_base::failure);
    EXPECT_TRUE(Attribute("True").toBool());
    // A word that is not a boolean gives false and no exception, unlike the numeric conversions.
    EXPECT_FALSE(Attribute("yes").toBool());
    EXPECT_EQ(Attribute(true).toInt(), 1);
}

TEST(DomAttribute, AssignmentReleasesTheOldValueAndKeepsTheNamespaceIndex) {
    struct Obj : Qvist::RefCount {};
    // This pointer holds one reference throughout, so each count below is 1 plus the number of
    // attributes that hold the object.
    Qvist::SmartPtr<Obj> o(new Obj);
    Attribute a("text");
    a.setNSIndex(3);
    a = 7;
    EXPECT_EQ(a.getType(), Qvist::Dom::ATTR_INTEGER);
    // The index belongs to the attribute and not to its value, so assigning a plain value leaves
    // it alone.
    EXPECT_EQ(a.getNSIndex(), 3);
    a = static_cast<Qvist::RefCount*>(o.get());
    EXPECT_EQ(o->getRefCount(), 2u);
    a = static_cast<Qvist::RefCount*>(o.get()); // the same object again
    // Assigning the object already held takes one reference and drops one, so the count stays at
    // 2.
    EXPECT_EQ(o->getRefCount(), 2u);
    {
        Attribute copy(a);
        EXPECT_EQ(o->getRefCount(), 3u);
        // The alias makes the next line a real self-assignment. Releasing the old value before
        // reading the new one would lose the reference there.
        Attribute& same = copy;
        copy = same;
        EXPECT_EQ(o->getRefCount(), 3u);
    }
    a = "back to text";
    // Changing the kind to text gives up the object, and only the test's own pointer is left.
    EXPECT_EQ(o->getRefCount(), 1u);
    a = a.toString().c_str(); // text taken from the attribute itself
    EXPECT_EQ(a.toString(), "back to text");
}

TEST(DomAttribute, MovesTakeTheValueOverWithoutCopyingOrCounting) {
    struct Obj : Qvist::RefCount {};
    Qvist::SmartPtr<Obj> o(new Obj);
    Attribute held(static_cast<Qvist::RefCount*>(o.get()));
    held.setNSIndex(2);
    Attribute taken(std::move(held));
    EXPECT_EQ(o->getRefCount(), 2u); // one reference, handed over
    EXPECT_EQ(taken.getNSIndex(), 2);
    // The attribute moved from becomes the integer 0, so it can still be read, assigned and
    // destroyed without touching the object.
    EXPECT_EQ(held.getType(), Qvist::Dom::ATTR_INTEGER);
    EXPECT_EQ(held.toInt(), 0);

    Attribute text("a longer text than any small buffer holds");
    taken = std::move(text); // the object's reference goes with the old value
    EXPECT_EQ(o->getRefCount(), 1u);
    EXPECT_EQ(taken.toString(), "a longer text than any small buffer holds");
    EXPECT_EQ(text.toInt(), 0);
    Attribute& same = taken;
    // Moving an attribute onto itself must not empty it, although a move otherwise resets its
    // source.
    taken = std::move(same);
    EXPECT_EQ(taken.toString(), "a longer text than any small buffer holds");

    // The constructor with a length needs no NUL after the value: 5 stops before the quote, and 0
    // gives an empty text.
    const char run[] = "value\"tail";
    EXPECT_EQ(Attribute(run, 5).toString(), "value"); // exactly the bytes given
    EXPECT_EQ(Attribute(run, 0).toString(), "");
}

namespace {

using Qvist::Dom::AttrType;

// Each call builds a new object with the same content, so the texts of two calls can be compared
// with each other.
Qvist::SmartPtr<Qvist::NodeResource> nodeResource() {
    Qvist::SmartPtr<Qvist::Dom::INode> tree(new Qvist::Dom::Node("Canvas"));
    tree->setAttr("Opacity", Attribute("0.5"));
    return new Qvist::NodeResource("n1", tree);
}

// The SmartPtr takes its reference first and drops it on return, after the attribute has taken its
// own. A bare `new` thus ends up owned by the attribute alone, and an object owned elsewhere gains
// just one reference.
Attribute holding(Qvist::RefCount* object) {
    Qvist::SmartPtr<Qvist::RefCount> keep(object);
    return Attribute(object);
}

} // namespace

TEST(DomAttribute, EveryKindComesBackFromItsTaggedText) {
    struct Case {
        Attribute value;
        // Null for the resource, whose text is put together at run time from `resourceHex`.
        const char* serialised;
        AttrType back; // the kind fromString gives
    };
    const std::string resourceHex = holding(nodeResource().get()).toString();
    // Numbers are written with as many digits as it takes to read back the same value: a third is
    // 0.3333333333333333 as a double and 0.33333334 as a float. Colour takes alpha last but writes
    // it first, so (1, 2, 3, 4) gives #04010203. Matrix takes six numbers and writes nine, adding
    // the fixed column 0, 0, 1, and its 1e-7 gets a three-digit exponent.
    const Case cases[] = {
        {Attribute("a]b"), "[STRING]a]b", Qvist::Dom::ATTR_STRING},
        {Attribute(-5), "[INTEGER]-5", Qvist::Dom::ATTR_INTEGER},
        {Attribute(0.1), "[DOUBLE]0.1", Qvist::Dom::ATTR_DOUBLE},
        {Attribute(1.0 / 3.0), "[DOUBLE]0.3333333333333333", Qvist::Dom::ATTR_DOUBLE},
        {Attribute(1e300), "[DOUBLE]1e+300", Qvist::Dom::ATTR_DOUBLE},
        {Attribute(std::numeric_limits<double>::infinity()), "[DOUBLE]inf", Qvist::Dom::ATTR_DOUBLE},
        {Attribute(true), "[BOOLEAN]true", Qvist::Dom::ATTR_BOOLEAN},
        {Attribute(Qvist::Colour(1, 2, 3, 4)), "[COLOUR]#04010203", Qvist::Dom::ATTR_COLOUR},
        {Attribute(Qvist::ContextColour(std::deque<float>{0.1f, 1.0f / 3.0f})),
         "[CONTEXT_COLOUR]0.1, 0.33333334", Qvist::Dom::ATTR_CONTEXT_COLOUR},
        {Attribute(Qvist::Point(0.1f, 1.0f / 3.0f)), "[POINT]0.1, 0.33333334", Qvist::Dom::ATTR_POINT},
        {Attribute(Qvist::Matrix(2.0f / 3.0f, 0, 0, 1, 12.5f, 1e-7f)),
         "[MATRIX]0.6666667 0 0 0 1 0 12.5 1e-007 1 ", Qvist::Dom::ATTR_MATRIX},
        {Attribute(Qvist::Rect(1, 2, 793.7008f, 1122.5197f)), "[RECT]1, 2, 793.7008, 1122.5197",
         Qvist::Dom::ATTR_RECT},
        {holding(new Qvist::Path("F 1 M 0.1,0 H 5 A 10,5 30 1 0 20,20 Z")),
         "[PATH]F 1 M 0.1,0 H 5 A 10,5 30 1 0 20,20 Z ", Qvist::Dom::ATTR_REFCOUNT},
        {holding(new Qvist::GlyphMapping("(1:2)3,50;4")), "[GLYPH_MAP](1:2)3,50.0000;4",
         Qvist::Dom::ATTR_REFCOUNT},
        {holding(nodeResource().get()), nullptr, Qvist::Dom::ATTR_REFCOUNT},
        // The two dictionary classes are written as their tags alone and come back as text.
        {holding(new Qvist::ResourceDict), "[RESDICT]", Qvist::Dom::ATTR_STRING},
        {holding(new Qvist::ResourceReference("Fnt1", nullptr)), "[RESREF]", Qvist::Dom::ATTR_STRING},
    };
    for (const auto& c : cases) {
        const std::string text = c.value.serialise();
        SCOPED_TRACE(text);
        if (c.serialised)
            EXPECT_EQ(text, c.serialised);
        else
            EXPECT_EQ(text, "[RESOURCE]" + resourceHex);
        const Attribute back = Attribute::fromString(text);
        EXPECT_EQ(back.getType(), c.back);
        // These values were objects and came back as strings holding the bare tag. Serialising
        // them again would put "[STRING]" in front, so the checks below do not apply.
        if (c.back == Qvist::Dom::ATTR_STRING && c.value.getType() == Qvist::Dom::ATTR_REFCOUNT) {
            EXPECT_EQ(back.toString(), text);
            continue;
        }
        // Writing what was read gives the same text again, so repeated saving and loading does not
        // drift.
        EXPECT_EQ(back.serialise(), text);
        EXPECT_EQ(back.toString(), c.value.toString());
    }
    // The objects themselves come back equal.
    const Qvist::Path path("M 0.1,0.2 a 1,2 3 0 1 4,5");
    Attribute pathBack = Attribute::fromString(holding(new Qvist::Path(path)).serialise());
    ASSERT_TRUE(pathBack.toPath());
    // Compares contents, since reading the text builds a new Path.
    EXPECT_EQ(*pathBack.toPath(), path);
    // The attribute is a temporary that ends with this line. The returned pointer holds its own
    // reference and keeps the resource alive.
    auto resource = Attribute::fromString("[RESOURCE]" + resourceHex).toResource();
    ASSERT_TRUE(dynamic_cast<Qvist::NodeResource*>(resource.get()));
    EXPECT_EQ(resource->getXMLRepr()->getAttr("Opacity").toString(), "0.5");
}

TEST(DomAttribute, DisplayTextKeepsSixDigits) {
    // The tagged form of the same value has sixteen digits, so display text cannot stand in for it
    // where the exact number matters.
    EXPECT_EQ(Attribute(1.0 / 3.0).toString(), "0.333333");
    // Exponents are written with three digits, as in 1e-005, whatever the host's own formatting
    // does.
    EXPECT_EQ(Attribute(1e-5).toString(), "1e-005");
    EXPECT_EQ(Attribute(Qvist::Point(0.1f, 1.0f / 3.0f)).toString(), "0.1, 0.333333");
    EXPECT_EQ(Attribute(Qvist::Rect(0, 0, 1.0f / 3.0f, 2)).toString(), "0, 0, 0.333333, 2");
    EXPECT_EQ(Attribute(Qvist::Matrix()).toString(), "1 0 0 0 1 0 0 0 1 ");
}

TEST(DomAttribute, ResourceTextsDecodeOnlyWhenTheyAreWholeHexadecimal) {
    const std::string upper = holding(nodeResource().get()).toString();
    std::string lower = upper;
    for (char& ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Makes sure the text has at least one digit from A to F. Without one, the lower-case check
    // would test nothing.
    ASSERT_NE(lower, upper);
    const Attribute fromLower = Attribute::fromString("[RESOURCE]" + lower);
    ASSERT_EQ(fromLower.getType(), Qvist::Dom::ATTR_REFCOUNT);
    EXPECT_EQ(fromLower.toString(), upper); // written back in upper case
    const std::string notDecoded[] = {
        "[RESOURCE]" + upper.substr(0, upper.size() - 1),            // an odd number of digits
        "[RESOURCE]" + upper.substr(0, 10) + "G" + upper.substr(11), // a non-hexadecimal character
        "[RESOURCE]" + upper.substr(0, 20),                          // bytes that are no resource
        "[RESOURCE]",
        "[REFCOUNT]" + upper,
    };
    for (const auto& text : notDecoded) {
        const Attribute a = Attribute::fromString(text);
        // Text that cannot be decoded raises nothing: it becomes a string that keeps the tag, so
        // the original can be written out again. "[REFCOUNT]" is not decoded even with valid
        // digits after it.
        EXPECT_EQ(a.getType(), Qvist::Dom::ATTR_STRING) << text;
        EXPECT_EQ(a.toString(), text);
    }
}

TEST(DomAttribute, ConversionsOfTheValueKinds) {
    const Attribute colour(Qvist::Colour(1, 2, 3, 4));
    // The packed value has the first channel in the lowest byte and alpha in the highest: 1, 2, 3,
    // 4 gives 0x04030201.
    EXPECT_EQ(static_cast<uint32_t>(colour.toInt()), 0x04030201u);
    // Full alpha sets the top bit, so the int is negative. Compare such values as unsigned.
    EXPECT_EQ(Attribute(Qvist::Colour(0, 0, 0, 0xFF)).toInt(), static_cast<int32_t>(0xFF000000u));
    EXPECT_EQ(colour.toReal(), 0.0);
    EXPECT_FALSE(colour.toBool());
    EXPECT_EQ(Attribute(2.5).toColour().colour(), 0u);
    EXPECT_EQ(Attribute(0x04030201).toColour().colour(), 0x04030201u);
    EXPECT_EQ(Attribute(-1).toColour().colour(), ~0ull); // sign-extended to the packed value
    // The first pair of an eight-digit colour text is alpha.
    EXPECT_EQ(Attribute("#80102030").toColour().alpha(), 0x80);

    EXPECT_EQ(Attribute("3, 4").toPoint(), Qvist::Point(3, 4));
    // A kind that has no point in it gives the default point and no exception. The rectangle,
    // matrix and context colour conversions below follow the same rule.
    EXPECT_EQ(Attribute(7).toPoint(), Qvist::Point());
    EXPECT_EQ(Attribute("1,2,3,4").toRect(), Qvist::Rect(1, 2, 3, 4));
    EXPECT_EQ(Attribute(Qvist::Point(1, 2)).toRect(), Qvist::Rect());
    // The text has nine numbers, and the third of each row is left out of the six that the
    // constructor takes.
    EXPECT_EQ(Attribute("2 0 0 0 2 0 0 0 1").toMatrix(), Qvist::Matrix(2, 0, 0, 2, 0, 0));
    EXPECT_EQ(Attribute(true).toMatrix(), Qvist::Matrix());
    EXPECT_EQ(Attribute("0.5, 0.25").toContextColour().getNumOfChannels(), 2u);
    EXPECT_EQ(Attribute(Qvist::Rect()).toContextColour().getNumOfChannels(), 0u);

    // The outline starts at the corner 1,2 and goes round in relative steps: width 3, height 4,
    // then back by each.
    EXPECT_EQ(Attribute(Qvist::Rect(1, 2, 3, 4)).toPath()->toString(), "F 0 M 1,2 l 3,0 0,4 -3,0 0,-4 Z ");
    EXPECT_EQ(Attribute("M 1,1 L 2,2").toPath()->size(), 2u);
    EXPECT_THROW(Attribute("M 1").toPath(), Qvist::PathException);
    // A kind that cannot be a path gives a null pointer, while text that fails to parse raises, as
    // on the line above. Callers have to handle both.
    EXPECT_FALSE(Attribute(3).toPath());
    EXPECT_FALSE(Attribute("(1:2)3").toGlyphMapping()); // text is not parsed
    const Attribute dict = holding(new Qvist::ResourceDict);
    // The held object's class decides: the matching conversion gives a pointer and the others give
    // null.
    EXPECT_TRUE(dict.toResourceDict());
    EXPECT_FALSE(dict.toResourceReference());
    EXPECT_FALSE(dict.toResource());
    EXPECT_EQ(dict.toString(), "");
    EXPECT_TRUE(holding(nodeResource().get()).toResource());
}

// Texts on both sides of the length that still fits the attribute's own slot keep every
// character through copies, moves, reassignment and a change of kind.
TEST(DomAttribute, TextsOfAnyLengthSurviveCopiesMovesAndReassignment) {
    for (size_t length : {0u, 1u, 15u, 22u, 23u, 24u, 25u, 200u}) {
        std::string text;
        // Running through the alphabet makes a lost or shifted character visible, which a repeated
        // letter would not.
        for (size_t i = 0; i < length; ++i)
            text += static_cast<char>('a' + i % 26);
        SCOPED_TRACE(length);
        Attribute a(text);
        Attribute copy(a);
        Attribute moved(std::move(a));
        EXPECT_EQ(copy.toString(), text);
        EXPECT_EQ(moved.toString(), text);
        a = copy; // the moved-from attribute takes a value again
        EXPECT_EQ(a.toString(), text);
        // The target starts with a long text, so the move below has to give up storage of its own
        // whatever the length coming in.
        Attribute longer("a text that is longer than the attribute's own slot by far");
        longer = std::move(moved);
        EXPECT_EQ(longer.toString(), text);
        Attribute& self = longer;
        longer = self;
        EXPECT_EQ(longer.toString(), text);
        // Takes the attribute from text to a number and back, so each kind has to clear away the
        // one before it.
        longer = 2.5;
        longer = text.c_str();
        EXPECT_EQ(longer.toString(), text);
        EXPECT_EQ(longer.serialise(), "[STRING]" + text);
        EXPECT_EQ(Attribute::fromString("[STRING]" + text).toString(), text);
    }
}

TEST(DomAttribute, CopiesOwnTheirValues) {
    Attribute a(Qvist::Matrix(1, 2, 3, 4, 5, 6));
    a.setNSIndex(4);
    Attribute b(a);
    EXPECT_EQ(b.getNSIndex(), 4);
    a = Qvist::Rect(1, 1, 1, 1);
    // `b` has a matrix of its own, so giving `a` another kind leaves it unchanged.
    EXPECT_EQ(b.toMatrix(), Qvist::Matrix(1, 2, 3, 4, 5, 6));
    b = a;
    a = a.toRect(); // a value taken from the attribute itself
    a = Qvist::ContextColour(std::deque<float>{1, 2});
    a = a.toContextColour();
    EXPECT_EQ(a.toString(), "1, 2");
    // `b` was copied while `a` was a rectangle, and the two later assignments to `a` do not reach
    // it.
    EXPECT_EQ(b.toRect(), Qvist::Rect(1, 1, 1, 1));
    Attribute c(std::move(b));
    EXPECT_EQ(c.toRect(), Qvist::Rect(1, 1, 1, 1));
}

// A copy of every kind equals its source and outlives it; a shared object gains one reference
// a copy and loses it with the copy.
TEST(DomAttribute, ACopyOfEveryKindEqualsItsSourceAndOutlivesIt) {
    Qvist::SmartPtr<Qvist::Path> path(new Qvist::Path("M 0,0 L 10,10 Z"));
    const std::string longText(40, 'x');
    std::vector<Attribute> sources;
    sources.emplace_back("short");
    sources.emplace_back(longText);
    sources.emplace_back(-7);
    sources.emplace_back(2.5);
    sources.emplace_back(true);
    sources.emplace_back(Qvist::Colour(1, 2, 3, 4));
    sources.emplace_back(Qvist::ContextColour(std::deque<float>{0.5f, 1}));
    sources.emplace_back(Qvist::Point(1, 2));
    sources.emplace_back(Qvist::Matrix(1, 2, 3, 4, 5, 6));
    sources.emplace_back(Qvist::Rect(1, 2, 3, 4));
    sources.emplace_back(static_cast<Qvist::RefCount*>(path.get()));
    // A null object has the object kind but nothing to count, so `shared` below has to test the
    // pointer as well as the type.
    sources.emplace_back(static_cast<Qvist::RefCount*>(nullptr));
    for (Attribute& source : sources) {
        source.setNSIndex(3);
        const std::string text = source.serialise();
        SCOPED_TRACE(text);
        // Read again for each source, since an earlier turn may already have dropped a reference.
        // For the path it is 2: the test's pointer and the source.
        const unsigned before = path->getRefCount();
        // The const argument selects the copy constructor, and the optional allows the copy to be
        // destroyed at a chosen moment.
        std::optional<Attribute> copy(std::in_place, std::as_const(source));
        const bool shared = source.getType() == Qvist::Dom::ATTR_REFCOUNT && source.toRefCount();
        EXPECT_EQ(path->getRefCount(), before + (shared ? 1 : 0));
        EXPECT_EQ(copy->getType(), source.getType());
        EXPECT_EQ(copy->getNSIndex(), 3);
        // For the path the count goes from 3 to 2 here, leaving the copy as the only attribute
        // that holds it.
        source = 0; // the source's own value goes first
        EXPECT_EQ(copy->serialise(), text);
        copy.reset();
        // With the copy gone as well, the path is back to the test's own pointer: 2 before, 1 now.
        EXPECT_EQ(path->getRefCount(), before - (shared ? 1 : 0));
    }
}

TEST(DomAttribute, NumbersThatAreNotThereRaiseAFrameworkError) {
    // In " x1" the blank is skipped but the x stops the reading, so the digit after it does not
    // help.
    for (const char* text : {"abc", "", " x1"}) {
        EXPECT_THROW(Attribute(text).toInt(), std::ios_base::failure) << text;
        try {
            Attribute(text).toReal();
            FAIL() << text;
        } catch (const Qvist::Exception& e) {
            // The same error can be caught as std::ios_base::failure and as the framework's own
            // Exception, so handlers of either type see it.
            EXPECT_EQ(e.name(), "AttributeNumberException");
        }
    }
    // "[INTEGER]" and "[DOUBLE]" take what the reading gives: 0 for no number.
    EXPECT_EQ(Attribute::fromString("[INTEGER]x").toInt(), 0);
    EXPECT_EQ(Attribute::fromString("[DOUBLE]").toReal(), 0.0);
    EXPECT_TRUE(std::isnan(Attribute::fromString("[DOUBLE]nan").toReal()));
}

namespace {

// Gives the reference result. When nothing can be read the stream stores 0, and for a number out
// of range it stores the nearest limit.
template <class T> T streamRead(const std::string& text) {
    std::istringstream in(text);
    // The classic locale fixes the point as decimal sign, so "3,5" reads as 3 whatever the global
    // locale is.
    in.imbue(std::locale::classic());
    T value{};
    in >> value;
    return value;
}

} // namespace

TEST(DomAttribute, TaggedNumbersReadAsAStreamReadsThem) {
    // Plain numbers, and texts a stream reads otherwise (blanks, a plus, a tail, out of range).
    for (const char* text : {"0", "-0", "1.5", "-2.25e+10", "1E-5", ".5", "5.", "123456789012345678", "1e308",
                             "2.2250738585072014e-308", "4.9e-324", "1e400", "-1e400", "1e-400", " 7.5", "+3",
                             "12abc", "1.5.5", "--1", "1e", "0x10", "3,5"}) {
        const double expected = streamRead<double>(text);
        const double read = Attribute::fromString(std::string("[DOUBLE]") + text).toReal();
        // NaN is not equal to itself, so two NaN results have to be accepted separately.
        EXPECT_TRUE(read == expected || (std::isnan(read) && std::isnan(expected))) << text;
        // == takes -0 and 0 as equal, so a lost sign on "-0" would show only here.
        EXPECT_EQ(std::signbit(read), std::signbit(expected)) << text;
    }
    // 2147483648 is one more than an int can hold: the stream stores 2147483647, and the tagged
    // reading must do the same. "007" is read as decimal 7, and "12.5" stops at the point and
    // gives 12.
    for (const char* text : {"0", "-7", "007", "2147483647", "-2147483648", "2147483648", "12.5", " 4", "+4", "x"})
        EXPECT_EQ(Attribute::fromString(std::string("[INTEGER]") + text).toInt(), streamRead<int>(text)) << text;
}
