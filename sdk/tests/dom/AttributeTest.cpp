#include "core/RefCount.h"
#include "dom/Attribute.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ios>
#include <utility>

using Qvist::Dom::Attribute;

TEST(DomAttribute, TaggedTextForms) {
    struct Case {
        const char* text;
        Qvist::Dom::AttrType type;
        const char* value;
    };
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
    EXPECT_EQ(Attribute(static_cast<Qvist::RefCount*>(nullptr)).serialise(), "[REFCOUNT]");
    EXPECT_EQ(Attribute(1.23456789).toString(), "1.23457");
}

TEST(DomAttribute, Conversions) {
    EXPECT_EQ(Attribute(2.9).toInt(), 2);
    EXPECT_EQ(Attribute(-2.9).toInt(), -2);
    EXPECT_TRUE(Attribute(std::nan("")).toBool());
    EXPECT_EQ(Attribute(" 12abc").toInt(), 12);
    EXPECT_DOUBLE_EQ(Attribute("2.5").toReal(), 2.5);
    EXPECT_THROW(Attribute("abc").toInt(), std::ios_base::failure);
    EXPECT_THROW(Attribute("").toReal(), std::ios_base::failure);
    EXPECT_TRUE(Attribute("True").toBool());
    EXPECT_FALSE(Attribute("yes").toBool());
    EXPECT_EQ(Attribute(true).toInt(), 1);
}

TEST(DomAttribute, AssignmentReleasesTheOldValueAndKeepsTheNamespaceIndex) {
    struct Obj : Qvist::RefCount {};
    Qvist::SmartPtr<Obj> o(new Obj);
    Attribute a("text");
    a.setNSIndex(3);
    a = 7;
    EXPECT_EQ(a.getType(), Qvist::Dom::ATTR_INTEGER);
    EXPECT_EQ(a.getNSIndex(), 3);
    a = static_cast<Qvist::RefCount*>(o.get());
    EXPECT_EQ(o->getRefCount(), 2u);
    a = static_cast<Qvist::RefCount*>(o.get()); // the same object again
    EXPECT_EQ(o->getRefCount(), 2u);
    {
        Attribute copy(a);
        EXPECT_EQ(o->getRefCount(), 3u);
        Attribute& same = copy;
        copy = same;
        EXPECT_EQ(o->getRefCount(), 3u);
    }
    a = "back to text";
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
    EXPECT_EQ(held.getType(), Qvist::Dom::ATTR_INTEGER);
    EXPECT_EQ(held.toInt(), 0);

    Attribute text("a longer text than any small buffer holds");
    taken = std::move(text); // the object's reference goes with the old value
    EXPECT_EQ(o->getRefCount(), 1u);
    EXPECT_EQ(taken.toString(), "a longer text than any small buffer holds");
    EXPECT_EQ(text.toInt(), 0);
    Attribute& same = taken;
    taken = std::move(same);
    EXPECT_EQ(taken.toString(), "a longer text than any small buffer holds");

    const char run[] = "value\"tail";
    EXPECT_EQ(Attribute(run, 5).toString(), "value"); // exactly the bytes given
    EXPECT_EQ(Attribute(run, 0).toString(), "");
}
