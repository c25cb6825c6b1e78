/*
 * Checks the property tree: lookup by name, parent links, copying, moving, assigning, merging and
 * comparing. Each node has a value, a label and named children, and each operation touches a
 * definite part of these. Non-const lookup creates a missing child, while const lookup returns one
 * shared empty node. Much of the code deals with sources and targets inside the same tree, where a
 * child could be destroyed while it is being read. After operations that rebuild children,
 * expectLinked checks the parent links.
 */
#include "properties/Property.h"

#include "TreeChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using PropertyTests::expectLinked;
using PropertyTests::Labelled;
using Qvist::Property;
using Qvist::PropertyValue;

namespace {

// Keeps the iteration order, so comparing the result also checks how the children are sorted.
std::vector<std::string> names(const Property& p) {
    std::vector<std::string> out;
    for (const auto& entry : p)
        out.push_back(entry.first);
    return out;
}

// {a: "1" {x: "x1" {deep: "d"}}, b: 2}
Property sample() {
    Property p;
    p["a"] = "1";
    p["a"]["x"] = "x1";
    p["a"]["x"]["deep"] = "d";
    p["b"] = 2;
    return p;
}

} // namespace

TEST(Property, NamesAreWholeCaseSensitiveAndByteOrdered) {
    Property tree;
    tree["a.b"] = "dotted";
    // A dot is an ordinary character in a name: one child called "a.b" exists, and no child "a" is
    // made on the way.
    EXPECT_EQ(tree.size(), 1u);
    EXPECT_TRUE(tree.exists("a.b"));
    EXPECT_FALSE(tree.exists("a"));

    tree["PaperSize"] = "A4";
    tree["papersize"] = "A3";
    tree["B"] = 1;
    tree["a"] = 2;
    // Bytes decide the order, so capitals come before small letters: 'B' is 0x42, 'P' is 0x50 and
    // 'a' is 0x61. "a" precedes "a.b" because it is a prefix of it.
    EXPECT_EQ(names(tree), (std::vector<std::string>{"B", "PaperSize", "a", "a.b", "papersize"}));
    EXPECT_EQ(static_cast<std::string>(tree["PaperSize"]), "A4");
    EXPECT_EQ(static_cast<std::string>(tree["papersize"]), "A3");

    // Nesting is written by repeated lookup.
    tree["TAB_OTHERS"]["SNMPVersion"] = 3;
    EXPECT_EQ(static_cast<int>(tree["TAB_OTHERS"]["SNMPVersion"]), 3);
    EXPECT_FALSE(tree.exists("TAB_OTHERS.SNMPVersion"));
}

TEST(Property, EveryNameFormReachesTheSameChild) {
    Property tree;
    // The two bytes C3 A9 are the UTF-8 form of U+00E9. Wide names have to be converted to the
    // same bytes, or a lookup would create a second child; comparing addresses shows that it does
    // not.
    Property& byC = tree["caf\xC3\xA9"];
    EXPECT_EQ(&tree[std::string("caf\xC3\xA9")], &byC);
    EXPECT_EQ(&tree[L"caf\u00e9"], &byC);
    EXPECT_EQ(&tree[std::wstring(L"caf\u00e9")], &byC);
    // Selects the const overloads, which are separate from the creating ones and need their own
    // check for each name form.
    const Property& constTree = tree;
    EXPECT_EQ(&constTree[L"caf\u00e9"], &byC);
    EXPECT_EQ(&constTree[std::wstring(L"caf\u00e9")], &byC);
    EXPECT_EQ(&constTree["caf\xC3\xA9"], &byC);
    EXPECT_TRUE(tree.exists(std::wstring(L"caf\u00e9")));
    EXPECT_EQ(&tree.find(std::wstring(L"caf\u00e9"))->second, &byC);
    EXPECT_EQ(&constTree.find(std::wstring(L"caf\u00e9"))->second, &byC);
    tree.remove(std::wstring(L"caf\u00e9"));
    EXPECT_EQ(tree.size(), 0u);
}

TEST(Property, ConstantLookupCreatesNothing) {
    Property tree;
    tree["present"] = 1;
    const Property& view = tree;
    const Property& missing = view["missing"];
    // The address is compared, not just the content: a failed const lookup refers to the shared
    // node, so callers can test for it.
    EXPECT_EQ(&missing, &Property::NONE);
    EXPECT_EQ(missing.propertyType(), PropertyValue::Empty);
    EXPECT_EQ(missing.size(), 0u);
    EXPECT_FALSE(missing.hasParent());
    EXPECT_EQ(static_cast<std::string>(missing), "0");
    EXPECT_EQ(tree.size(), 1u);
    // Looking up in the shared node gives the shared node again, so a chain of const lookups needs
    // no check at each step.
    EXPECT_EQ(&view["missing"]["deeper"], &Property::NONE);

    // The same name through a non-const tree adds an Empty child, raising the size from 1 to 2.
    // Use a const view or exists() to ask without changing the tree.
    Property& created = tree["missing"];
    EXPECT_EQ(created.propertyType(), PropertyValue::Empty);
    EXPECT_TRUE(tree.exists("missing"));
    EXPECT_EQ(tree.size(), 2u);
    EXPECT_TRUE(tree.find("nothing") == tree.end());
    tree.remove("nothing");
    EXPECT_EQ(tree.size(), 2u);
}

TEST(Property, LookupsSetTheParentButFindAndIterationDoNot) {
    Property tree = sample();
    // Copying a child does not copy its place in the tree, so the copy has no parent.
    Property copy(tree["a"]); // free-standing
    EXPECT_FALSE(copy.hasParent());
    const Property& view = tree;
    EXPECT_EQ(&view["a"].getParent(), &tree);
    EXPECT_EQ(&tree["a"]["x"].getParent(), &tree["a"]);
    expectLinked(tree);
}

TEST(Property, CopiesAreDeepAndLinkedAtEveryLevel) {
    Property tree = sample();
    Property copy(tree);
    EXPECT_FALSE(copy.hasParent());
    expectLinked(copy);
    // Changing the deepest node of the copy shows that no level is shared with the source.
    copy["a"]["x"]["deep"] = "changed";
    EXPECT_EQ(static_cast<std::string>(tree["a"]["x"]["deep"]), "d");
    EXPECT_NE(&copy["a"], &tree["a"]);
}

TEST(Property, MovingTakesTheWholeSubtreeAndLinksItToItsNewHolder) {
    Property tree = sample();
    // Assigning a text replaces only the value, so the children of the sample are still there to
    // be moved.
    tree = "root";
    Property moved(std::move(tree));
    EXPECT_EQ(static_cast<std::string>(moved), "root");
    EXPECT_EQ(static_cast<std::string>(moved["a"]["x"]["deep"]), "d");
    EXPECT_FALSE(moved.hasParent());
    expectLinked(moved);
    // The source is left as a childless Empty node, not in an unspecified state, and later code
    // can rely on that.
    EXPECT_EQ(tree.size(), 0u);
    EXPECT_EQ(tree.propertyType(), PropertyValue::Empty);
    Labelled labelled(PropertyValue(1), "label");
    // The cast makes the argument a plain Property, so the label has to travel through Property's
    // own move. Equality covers label and value, so the last check also shows that the source lost
    // its label.
    Property withLabel(std::move(static_cast<Property&>(labelled)));
    EXPECT_TRUE(withLabel == Labelled(PropertyValue(1), "label"));
    EXPECT_TRUE(labelled == Property());
}

TEST(Property, AssignmentReplacesValueLabelAndChildrenButNotTheParent) {
    Property tree = sample();
    Property other;
    other = Labelled("new", "L");
    other["only"] = 1;
    Property& a = tree["a"];
    // The reference stays good because assignment fills the existing node. Its parent is still
    // `tree`, although `other` has none.
    a = other;
    EXPECT_EQ(&a.getParent(), &tree);
    EXPECT_EQ(static_cast<std::string>(a), "new");
    EXPECT_EQ(a, Labelled("new", "L"));
    EXPECT_EQ(names(a), std::vector<std::string>{"only"});
    expectLinked(tree);

    // Value-only assignment keeps the children.
    a = PropertyValue(5);
    EXPECT_EQ(static_cast<int>(a), 5);
    EXPECT_EQ(a.size(), 1u);
    a = 6; // any value kind goes through the value-only form
    EXPECT_EQ(a.size(), 1u);

    Property& self = a;
    // Self-assignment must not clear the children before copying them.
    a = self;
    EXPECT_EQ(names(a), std::vector<std::string>{"only"});
    expectLinked(tree);
}

TEST(Property, AssigningFromItsOwnDescendantOrAncestorIsSafe) {
    Property tree = sample();
    Property& a = tree["a"];
    a = a["x"]; // the source lives inside the subtree being replaced
    // "a" was "1" with a child "x". It now has that child's value "x1" and that child's own child
    // "deep".
    EXPECT_EQ(static_cast<std::string>(a), "x1");
    EXPECT_EQ(names(a), std::vector<std::string>{"deep"});
    EXPECT_EQ(static_cast<std::string>(a["deep"]), "d");
    expectLinked(tree);

    Property root = sample();
    // The source has to be captured before the target changes, or the copy would contain itself.
    // The new "x" holds the old "a" and "b", and the old text "d" is found one copy further down.
    root["a"]["x"] = root; // the target lives inside the source
    EXPECT_EQ(names(root["a"]["x"]), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(static_cast<std::string>(root["a"]["x"]["a"]["x"]["deep"]), "d");
    expectLinked(root);

    Property whole = sample();
    // The root is replaced by its own deepest leaf, which lives in the children being discarded.
    // Its value has to be secured before they go.
    whole = whole["a"]["x"]["deep"];
    EXPECT_EQ(static_cast<std::string>(whole), "d");
    EXPECT_EQ(whole.size(), 0u);
}

TEST(Property, ComparisonLooksAtLabelAndValueOnly) {
    Property a = sample();
    Property b;
    // The cast picks out the value alone, so `b` gets neither children nor label from `a`. They
    // compare equal although their children differ.
    b = PropertyValue(static_cast<const PropertyValue&>(a));
    b["other"] = 1;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(Property() == Property());       // Empty nodes with equal labels are equal
    EXPECT_FALSE(Property() == PropertyValue()); // but an Empty value is neither equal...
    EXPECT_FALSE(Property() != PropertyValue()); // ...nor unequal
    EXPECT_TRUE(Labelled("v", "x") != Labelled("v", "y"));
    EXPECT_TRUE(Labelled(PropertyValue(), "x") != Property());
    // Values of different kinds are unequal even when both are 1.
    EXPECT_TRUE(Property(PropertyValue(1)) != Property(PropertyValue(1u)));
    EXPECT_TRUE(a["a"] == "1");
}

TEST(Property, MergeReplacesSameNamedChildrenWholeAndKeepsTheRest) {
    Property target;
    target = "target value";
    target["a"]["y"] = "y";
    target["b"] = "kept";
    // Taken before the merge, so that the address check can tell a child updated in place from one
    // newly created.
    Property& a = target["a"];
    Property source;
    source = "source value";
    source["a"]["x"] = "x";
    source["c"] = Labelled("c", "label");
    target.merge(source);
    EXPECT_EQ(static_cast<std::string>(target), "target value");
    EXPECT_EQ(&target["a"], &a); // the child itself stays, its subtree is replaced
    // "y" is gone because the subtree of "a" is replaced as a whole, not merged level by level.
    EXPECT_EQ(names(target["a"]), std::vector<std::string>{"x"});
    EXPECT_EQ(names(target), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(target["c"], Labelled("c", "label"));
    expectLinked(target);
}

TEST(Property, MergingFromItsOwnDescendantIsSafe) {
    Property tree;
    tree["x"]["x"] = "inner";
    tree["x"]["x"]["leaf"] = 1;
    tree["x"]["y"] = "y";
    // The source "x" holds "x" and "y". Replacing the tree's own "x" destroys the source, so the
    // merge needs its content beforehand; the result is "x" with "inner" and its leaf, next to
    // "y".
    tree.merge(tree["x"]); // "x" is replaced by its own child of that name
    EXPECT_EQ(static_cast<std::string>(tree["x"]), "inner");
    EXPECT_EQ(names(tree["x"]), std::vector<std::string>{"leaf"});
    EXPECT_EQ(static_cast<std::string>(tree["y"]), "y");
    expectLinked(tree);

    Property other = sample();
    // "a" receives copies of "a" and "b" and keeps its own "x". The inner "a" is the state before
    // the merge, so the nesting is finite.
    other["a"].merge(other); // the target lies inside the source
    EXPECT_EQ(names(other["a"]), (std::vector<std::string>{"a", "b", "x"}));
    EXPECT_EQ(static_cast<std::string>(other["a"]["a"]["x"]["deep"]), "d");
    expectLinked(other);

    Property self = sample();
    self.merge(self);
    EXPECT_EQ(names(self), (std::vector<std::string>{"a", "b"}));
    expectLinked(self);
}

TEST(Property, RemoveDropsTheWholeSubtree) {
    Property tree = sample();
    tree.remove("a");
    EXPECT_EQ(names(tree), std::vector<std::string>{"b"});
    // The non-const lookup creates "a" afresh, and its having no children shows that nothing of
    // the old subtree came back.
    EXPECT_TRUE(tree["a"].size() == 0);
}

namespace {

// Names of many lengths, some alike in their first, middle and last bytes, so that a bag of
// them sets every bit its lookups check by.
std::vector<std::string> manyNames() {
    // The loop adds 120 names to the eight fixed ones. With i = 25 the length is 1 + 25 % 23 = 3
    // and the letter is 'A' + 4, which gives "EEE25"; the number at the end keeps the names
    // distinct.
    std::vector<std::string> out = {"", "a", "ab", "ba", "aXb", "aYb", "Orientation", "orientation"};
    for (int i = 0; i < 120; ++i)
        out.push_back(std::string(size_t(1 + i % 23), char('A' + i % 7)) + std::to_string(i));
    return out;
}

// Every name is found, by each way of asking, exactly when `held` holds it.
void expectFinds(const Property& bag, const std::vector<std::string>& held, const char* how) {
    // Goes through the whole list, so names that are not held are checked as well. The bag is
    // const, so asking for an absent name yields "0" and does not insert it.
    for (const std::string& name : manyNames()) {
        const bool expected = std::find(held.begin(), held.end(), name) != held.end();
        SCOPED_TRACE(std::string(how) + ", \"" + name + "\"");
        EXPECT_EQ(bag.findChild(name) != nullptr, expected);
        EXPECT_EQ(bag.exists(name), expected);
        EXPECT_EQ(bag.find(name) != bag.end(), expected);
        EXPECT_EQ(static_cast<std::string>(bag[name]), expected ? "v" + name : "0");
    }
}

} // namespace

TEST(Property, EveryHeldNameIsFoundHoweverTheChildrenCameThere) {
    const std::vector<std::string> all = manyNames();
    // The first 40 names are the eight fixed ones and the first 32 generated ones, so all the
    // special cases remain in the smaller set.
    const std::vector<std::string> some(all.begin(), all.begin() + 40);
    auto filled = [](const std::vector<std::string>& names) {
        Property bag;
        for (const std::string& name : names)
            bag[name] = "v" + name;
        return bag;
    };
    const Property full = filled(all);
    expectFinds(full, all, "written one by one");

    Property copied(full);
    expectFinds(copied, all, "copied");
    Property moved(std::move(copied));
    expectFinds(moved, all, "moved");
    // A bag that was moved from must not claim any of its former names, so whatever speeds up
    // lookup has to be reset together with the children.
    expectFinds(copied, {}, "moved from");

    Property assigned = filled(some);
    assigned = full;
    expectFinds(assigned, all, "assigned over fewer names");
    // The larger set is replaced by the smaller, so the other 88 names have to stop being found.
    assigned = filled(some);
    expectFinds(assigned, some, "assigned over more names");

    Property holder;
    holder["inner"] = full;
    // The children being searched later come from inside the node that is overwritten. Their
    // lookup data has to describe the new set, not the single name "inner".
    holder = holder["inner"];
    expectFinds(holder, all, "assigned from its own child");

    Property merged = filled(some);
    merged.merge(full);
    expectFinds(merged, all, "merged");

    Property shrunk = full;
    // Names leave one at a time, and those that remain must still be found, even where they
    // resemble a removed one.
    for (size_t i = 40; i < all.size(); ++i)
        shrunk.remove(all[i]);
    expectFinds(shrunk, some, "the rest removed");
    // Writing the removed names again shows that a removal does not block a later insertion of the
    // same name.
    for (size_t i = 40; i < all.size(); ++i)
        shrunk[all[i]] = "v" + all[i];
    expectFinds(shrunk, all, "written again");
}

TEST(Property, ChildrenAreOrderedAsTheirNamesCompareAsTexts) {
    // std::string compares its bytes as unsigned, so 0x7F comes before 0xC3, and "\xC3" comes
    // before "\xC3\xA9" as its prefix. A signed comparison would put the high bytes first.
    std::vector<std::string> expected = {"",     "a",         "ab",    "b", "B",    "\xC3\xA9",
                                         "\xC3", "a\xC3\xA9", "a\x01", "z", "\x7F", "Z\xFF"};
    Property tree;
    // Inserted from the back of the unsorted list; the expected order comes from sorting the plain
    // strings, not from the tree.
    for (auto it = expected.rbegin(); it != expected.rend(); ++it)
        tree[*it] = *it;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(tree), expected);
}

TEST(Property, ResetLeavesAnEmptyChildlessNodeInItsPlace) {
    Property tree = sample();
    Property& a = tree["a"];
    // Gives the node a label as well as a value, so the comparison with an empty Property below
    // shows that reset clears both.
    a = Labelled("1", "a label");
    a["x"] = "x1";
    a.reset();
    EXPECT_EQ(a.propertyType(), PropertyValue::Empty);
    EXPECT_TRUE(a == Property());
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.findChild("x"), nullptr);
    EXPECT_EQ(&a.getParent(), &tree);
    EXPECT_EQ(names(tree), (std::vector<std::string>{"a", "b"}));
    // The old reference still leads to the node in the tree: a child written through it is visible
    // from the root.
    a["y"] = 1;
    EXPECT_EQ(static_cast<int>(tree["a"]["y"]), 1);
}
