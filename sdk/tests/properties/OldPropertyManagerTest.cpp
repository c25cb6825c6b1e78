/*
 * Checks a store of text properties kept in a tree of named contexts, with a stack of entered
 * contexts on top of it. Local setters write to the current context and plain lookups fall back
 * towards the root, so the order of enterContext and exitContext calls decides what a test reads.
 * Changes are tracked by generation: save() begins a new one, and walk() lists what was set or
 * removed since. The walk starts at the root whichever context is current, and visits contexts by
 * name, not in the order they were entered.
 */
#include "properties/OldPropertyManager.h"

#include "properties/PropertyProcessor.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

// Writes each call of the walk as one line; properties show their kind and text.
struct Walk : PropertyProcessor {
    std::vector<std::string> lines;
    void enterContext(std::string name) override { lines.push_back("enter " + name); }
    void exitContext() override { lines.push_back("exit"); }
    void processProperty(std::string name, Property value) override {
        lines.push_back(describe("set ", name, value));
    }
    void processRemovedProperty(std::string name, Property value) override {
        lines.push_back(describe("removed ", name, value));
    }
    // Besides building the line, this checks that each property handed out is a plain text with no
    // children. The checks therefore run in every test that walks, and a failure names the
    // property.
    static std::string describe(const char* what, const std::string& name, const Property& value) {
        EXPECT_EQ(value.propertyType(), PropertyValue::String) << name;
        EXPECT_EQ(value.size(), 0u) << name;
        return what + name + "=" + static_cast<std::string>(value);
    }
};

// A new recorder for each call keeps the lines of two walks apart. Walking doesn't begin a new
// generation, so a second walk without a save reports the same changes again.
std::vector<std::string> walk(OldPropertyManager& m) {
    Walk w;
    m.processModifiedProperties(w);
    return w.lines;
}

// The tests put parentheses around Lines{...} because the commas inside braces would otherwise
// split the arguments of the EXPECT_EQ macro.
typedef std::vector<std::string> Lines;

} // namespace

TEST(OldPropertyManager, EnteredContextsHoldTheirOwnProperties) {
    OldPropertyManager m;
    EXPECT_EQ(m.getCurrentContext(), "GLOBAL");
    m.enterContext("a");
    EXPECT_EQ(m.getCurrentContext(), "a");
    m.setLocalString("x", "1");
    m.exitContext();
    EXPECT_EQ(m.getCurrentContext(), "GLOBAL");
    // A missing property reads as an empty text, so only exists() can tell it from one that was
    // set to "".
    EXPECT_EQ(m.getString("x"), "");
    EXPECT_FALSE(m.exists("x"));
    // Leaving a context keeps it in the tree; entering the same name from the same place finds it
    // again with its properties.
    m.enterContext("a");
    EXPECT_EQ(m.getString("x"), "1");

    // The root stays at the bottom of the stack however often one leaves.
    m.exitContext();
    m.exitContext();
    m.exitContext();
    EXPECT_EQ(m.getCurrentContext(), "GLOBAL");
    m.setLocalString("y", "root");
    m.enterContext("a");
    EXPECT_EQ(m.getString("y"), "root");
}

TEST(OldPropertyManager, GlobalContextIsEnteredOnTopOfTheStack) {
    OldPropertyManager m;
    m.enterContext("a");
    m.enterGlobalContext();
    EXPECT_EQ(m.getCurrentContext(), "GLOBAL");
    m.setLocalString("x", "in root");
    EXPECT_EQ(m.getString("x"), "in root");
    // Entering the root pushed one more entry, so a single exit leads back to "a", which still
    // sees the root's property by falling back.
    m.exitContext();
    EXPECT_EQ(m.getCurrentContext(), "a");
    EXPECT_EQ(m.getString("x"), "in root");

    // Global setters reach the root whatever is current.
    m.enterContext("b");
    m.setGlobalString("g", "1");
    m.setGlobalInt("n", 7);
    m.setGlobalBool("t", true);
    m.setGlobalFloat("f", 0.25f);
    // After both contexts are left, only values stored in the root itself can be read. The typed
    // setters have stored texts.
    m.exitContext();
    m.exitContext();
    EXPECT_EQ(m.getString("g"), "1");
    EXPECT_EQ(m.getString("n"), "7");
    EXPECT_EQ(m.getString("t"), "true");
    EXPECT_EQ(m.getString("f"), "0.25");
}

TEST(OldPropertyManager, ExistsInANamedContextLooksAtThatContextAlone) {
    OldPropertyManager m;
    m.setLocalString("inherited", "1");
    m.enterContext("a");
    m.setLocalString("own", "2");
    m.enterContext("a"); // a second "a", below the first
    m.setLocalString("deep", "3");

    // Without a context name the search falls back through the enclosing contexts; with a name it
    // doesn't, so the same property is missing from "a".
    EXPECT_TRUE(m.exists("inherited"));
    EXPECT_EQ(m.getString("inherited"), "1");
    EXPECT_FALSE(m.exists("inherited", "a"));
    EXPECT_TRUE(m.exists("inherited", "GLOBAL"));
    // The lowest "a" on the stack is the one asked.
    EXPECT_TRUE(m.exists("own", "a"));
    EXPECT_FALSE(m.exists("deep", "a"));
    // An empty name matches no context here, whereas in remove() it means the current context and
    // in getSimilarKeys() the whole tree.
    EXPECT_FALSE(m.exists("own", ""));
    EXPECT_FALSE(m.exists("own", "elsewhere"));
}

// A bool is true for the word "true" in either case or for a leading integer other than zero.
// Numbers are read from the start of the text and the rest is ignored, so "2.5e1x" is 2 as an int
// and 25 as a float. ".5" has no leading integer, so it is false although its float is 0.5. A
// float out of range becomes the largest finite value of its sign.
TEST(OldPropertyManager, TypedTextsReadBack) {
    struct Case {
        const char* text;
        bool asBool;
        int asInt;
        float asFloat;
    };
    const Case cases[] = {
        {"true", true, 0, 0.0f},
        {"TRUE", true, 0, 0.0f},
        {"False", false, 0, 0.0f},
        {"yes", false, 0, 0.0f},
        {"2", true, 2, 2.0f},
        {"0", false, 0, 0.0f},
        {"", false, 0, 0.0f},
        {"12abc", true, 12, 12.0f},
        {"  -3x", true, -3, -3.0f},
        {"007", true, 7, 7.0f},
        {"000", false, 0, 0.0f},
        {"2.5e1x", true, 2, 25.0f},
        {".5", false, 0, 0.5f},
        {"+", false, 0, 0.0f},
        {"1e39", true, 1, FLT_MAX},
        {"-1e39", true, -1, -FLT_MAX},
        // Beyond the int range: atoi still reads a non-zero number.
        {"4294967296", true, 0, 4294967296.0f},
    };
    for (const Case& c : cases) {
        // A new manager for each case, so no earlier value can be read by mistake.
        OldPropertyManager m;
        m.setLocalString("v", c.text);
        EXPECT_EQ(m.getBool("v"), c.asBool) << '"' << c.text << '"';
        EXPECT_EQ(m.getInt("v"), c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(m.getFloat("v"), c.asFloat) << '"' << c.text << '"';
    }
    OldPropertyManager m;
    EXPECT_FALSE(m.getBool("absent"));
    EXPECT_EQ(m.getInt("absent"), 0);
    EXPECT_EQ(m.getFloat("absent"), 0.0f);
}

TEST(OldPropertyManager, TypedSettersWriteTheFrameworksTexts) {
    OldPropertyManager m;
    m.setLocalBool("b", true);
    m.setLocalBool("c", false);
    m.setLocalInt("n", 42);
    // Written as a subtraction because 2147483648 doesn't fit in an int, so its negation would not
    // be an int literal.
    m.setLocalInt("neg", -2147483647 - 1);
    // Floats are written with six significant digits and an exponent of at least three digits, so
    // 1234567 becomes 1.23457e+006.
    m.setLocalFloat("big", 1234567.0f);
    m.setLocalFloat("half", 0.5f);
    m.setLocalFloat("third", 1.0f / 3.0f);
    m.setLocalFloat("tiny", 0.00001f);
    EXPECT_EQ(m.getString("b"), "true");
    EXPECT_EQ(m.getString("c"), "false");
    EXPECT_EQ(m.getString("n"), "42");
    EXPECT_EQ(m.getString("neg"), "-2147483648");
    EXPECT_EQ(m.getString("big"), "1.23457e+006");
    EXPECT_EQ(m.getString("half"), "0.5");
    EXPECT_EQ(m.getString("third"), "0.333333");
    EXPECT_EQ(m.getString("tiny"), "1e-005");
    EXPECT_TRUE(m.getBool("b"));
    EXPECT_EQ(m.getInt("n"), 42);
    // The text kept six digits only, so the value read back is 1234570 and not the 1234567 that
    // was set.
    EXPECT_FLOAT_EQ(m.getFloat("big"), 1234570.0f);
}

TEST(OldPropertyManager, EverythingBeforeTheFirstSaveCountsAsChanged) {
    OldPropertyManager m;
    m.setLocalString("r", "1");
    m.enterContext("b");
    m.setLocalString("y", "2");
    m.setLocalString("x", "3");
    m.enterContext("inner");
    m.exitContext();
    m.exitContext();
    m.enterContext("a"); // empty, still walked
    m.exitContext();
    // Within a context, properties come first, sorted by name, and then its sub-contexts. The
    // root's own properties appear without an enter line, and contexts without properties still
    // give an enter and an exit.
    EXPECT_EQ(walk(m), (Lines{"set r=1", "enter a", "exit", "enter b", "set x=3", "set y=2", "enter inner",
                              "exit", "exit"}));
}

TEST(OldPropertyManager, GenerationsReportOnlyWhatChangedSinceTheSave) {
    OldPropertyManager m;
    m.enterContext("c");
    m.setLocalString("same", "1");
    m.setLocalString("changed", "old");
    m.setLocalString("gone", "was");
    m.save();
    EXPECT_EQ(walk(m), (Lines{"enter c", "exit"}));

    // Setting the text a property already has is no change, so "same" is missing from the next
    // walk.
    m.setLocalString("same", "1");
    m.setLocalString("changed", "new");
    m.remove("gone", "");
    m.setLocalString("brief", "x");
    // "brief" was never saved, so setting and removing it in one generation leaves no trace, not
    // even a removal.
    m.remove("brief", "");
    // Removals are listed before the values that were set, each with the text the property had
    // before.
    EXPECT_EQ(walk(m), (Lines{"enter c", "removed gone=was", "set changed=new", "exit"}));

    // Setting the text back after a change keeps the new generation's level.
    m.setLocalString("changed", "old");
    EXPECT_EQ(walk(m), (Lines{"enter c", "removed gone=was", "set changed=old", "exit"}));

    // A removal record keeps the first erased text; a save forgets it.
    m.setLocalString("gone", "again");
    // "again" becomes the saved text here, so the removal that follows records it instead of
    // "was".
    m.save();
    m.remove("gone", "");
    EXPECT_EQ(walk(m), (Lines{"enter c", "removed gone=again", "exit"}));
    m.save();
    EXPECT_EQ(walk(m), (Lines{"enter c", "exit"}));
}

TEST(OldPropertyManager, SetAndEraseInOneGenerationLeavesAnEarlierRecordAlone) {
    OldPropertyManager m;
    m.setLocalString("p", "first");
    m.save();
    m.remove("p", "");
    m.setLocalString("p", "second");
    m.save(); // a new generation, so "second" is now old as well
    // "second" was saved, so this removal is recorded with it. "third" is set and erased within
    // the same generation and must not replace that record.
    m.remove("p", "");
    m.setLocalString("p", "third");
    m.remove("p", "");
    EXPECT_EQ(walk(m), (Lines{"removed p=second"}));
}

TEST(OldPropertyManager, RemovalNamingAContextStopsAtTheFirstMatch) {
    OldPropertyManager m;
    m.setLocalString("p", "root");
    m.enterContext("b");
    m.setLocalString("p", "outer b");
    m.enterContext("b");
    m.setLocalString("p", "inner b");
    m.exitContext();
    m.exitContext();
    m.enterContext("other");
    m.enterContext("b");
    m.setLocalString("p", "other b");
    m.exitContext();
    m.exitContext();
    m.save();

    // The search goes down from the current context and ends on each branch at the first "b". It
    // reaches the outer "b" and the one under "other", but not the "b" nested inside the outer
    // one.
    m.remove("p", "b"); // from the root
    EXPECT_EQ(m.getString("p"), "root");
    EXPECT_EQ(walk(m), (Lines{"enter b", "removed p=outer b", "enter b", "exit", "exit", "enter other",
                              "enter b", "removed p=other b", "exit", "exit"}));
    m.enterContext("b");
    // The outer "b" lost its own value, so the lookup falls back to the root.
    EXPECT_EQ(m.getString("p"), "root");
    m.enterContext("b");
    EXPECT_EQ(m.getString("p"), "inner b");
}

TEST(OldPropertyManager, StackOperationsActOnEveryContextOfThatName) {
    OldPropertyManager m;
    m.enterContext("job");
    m.enterContext("page");
    m.enterContext("job"); // a second "job" on the stack
    // Writes to both contexts named "job" on the stack, the outer one and the one below "page".
    m.setPropertyString("job", "k", "v");
    m.exitContext();
    EXPECT_TRUE(m.exists("k", "job"));
    m.exitContext();
    EXPECT_EQ(m.getString("k"), "v");
    // This "job" is a third one, directly under the first, and it reads "k" by falling back to its
    // parent.
    m.enterContext("job");
    EXPECT_EQ(m.getString("k"), "v");
    // No context of this name is on the stack, so nothing is stored anywhere, as the search of the
    // whole tree confirms.
    m.setPropertyString("nowhere", "k2", "v");
    EXPECT_TRUE(m.getSimilarKeys("k2", "").empty());

    m.removeProperty("k", "job");
    EXPECT_FALSE(m.exists("k"));
    m.exitContext();
    EXPECT_FALSE(m.exists("k"));
    // The "job" below "page" is off the stack now and keeps its property.
    EXPECT_EQ(m.getSimilarKeys("k", "job"), (std::list<std::string>{"k"}));
}

TEST(OldPropertyManager, SimilarKeysAreSortedAndListedOnce) {
    OldPropertyManager m;
    m.setLocalString("PaperSize", "A4");
    m.setLocalString("Orientation", "1");
    m.enterContext("x");
    m.setLocalString("PaperSize", "A3");
    m.setLocalString("PaperSource", "tray");
    m.setLocalString("Copies", "2");
    m.exitContext();
    m.enterContext("y");
    m.enterContext("z");
    m.setLocalString("APaper", "1");
    m.exitContext();
    m.exitContext();
    // The pattern may match anywhere in the name, as "APaper" shows, and "PaperSize" is listed
    // once although two contexts hold it.
    EXPECT_EQ(m.getSimilarKeys("Paper", ""), (std::list<std::string>{"APaper", "PaperSize", "PaperSource"}));
    EXPECT_EQ(m.getSimilarKeys("Paper", "x"), (std::list<std::string>{"PaperSize", "PaperSource"}));
    // A named context is found at any depth, even when it is not on the stack, and an empty
    // pattern matches each of its names.
    EXPECT_EQ(m.getSimilarKeys("", "z"), (std::list<std::string>{"APaper"}));
    // Matching is case-sensitive.
    EXPECT_EQ(m.getSimilarKeys("paper", ""), (std::list<std::string>{}));
    EXPECT_EQ(m.getSimilarKeys("", ""),
              (std::list<std::string>{"APaper", "Copies", "Orientation", "PaperSize", "PaperSource"}));
}

TEST(OldPropertyManager, RemovePropertiesByPattern) {
    OldPropertyManager m;
    m.setLocalString("PaperSize", "A4");
    m.enterContext("x");
    m.setLocalString("PaperSize", "A3");
    m.setLocalString("PaperSource", "tray");
    m.setLocalString("Copies", "2");
    m.exitContext();

    // Without a context, the names found anywhere are erased from the current context.
    m.removeProperties("Paper", "");
    EXPECT_FALSE(m.exists("PaperSize"));
    m.enterContext("x");
    EXPECT_TRUE(m.exists("PaperSize", "x"));

    // With a context, from every context of that name on the stack.
    m.removeProperties("Paper", "x");
    // Searching the whole tree shows that the removal took both matching names from "x" and left
    // "Copies".
    EXPECT_EQ(m.getSimilarKeys("", ""), (std::list<std::string>{"Copies"}));
}

TEST(OldPropertyManager, CopyContextAmongSiblings) {
    OldPropertyManager m;
    EXPECT_FALSE(m.copyContext("a", "b")); // the root has no siblings
    m.enterContext("src");
    m.setLocalString("p", "1");
    m.enterContext("sub");
    m.setLocalString("q", "2");
    m.exitContext();
    m.exitContext();
    m.save();
    m.enterContext("src");
    // Set after the save, so it belongs to the new generation while "p" and "q" are old. The walk
    // at the end depends on this difference.
    m.setLocalString("fresh", "3");

    // The copy is refused for a source copied onto itself, for an empty name on either side and
    // for a source that doesn't exist.
    EXPECT_FALSE(m.copyContext("src", "src"));
    EXPECT_FALSE(m.copyContext("", "dst"));
    EXPECT_FALSE(m.copyContext("src", ""));
    EXPECT_FALSE(m.copyContext("missing", "dst"));
    // Both names are looked up among the siblings of the current context, so the call is made
    // while "src" is entered.
    EXPECT_TRUE(m.copyContext("src", "dst"));
    m.exitContext();

    m.enterContext("dst");
    EXPECT_EQ(m.getCurrentContext(), "dst");
    EXPECT_EQ(m.getString("p"), "1");
    EXPECT_TRUE(m.exists("p", "dst"));
    m.enterContext("sub");
    EXPECT_EQ(m.getString("q"), "2");
    // The copy's sub-context looks up through the copy, not through the source.
    m.exitContext();
    m.exitContext();
    m.enterContext("src");
    // Changes the source after the copy; if the sub-context of "dst" still pointed to "src", it
    // would read this text.
    m.setLocalString("p", "changed in src");
    m.exitContext();
    m.enterContext("dst");
    m.enterContext("sub");
    EXPECT_EQ(m.getString("p"), "1");
    m.exitContext();
    m.exitContext();

    // Copied levels: only what changed in this generation counts as changed.
    EXPECT_EQ(walk(m), (Lines{"enter dst", "set fresh=3", "enter sub", "exit", "exit", "enter src",
                              "set fresh=3", "set p=changed in src", "enter sub", "exit", "exit"}));
}

TEST(OldPropertyManager, CopyContextOntoAnExistingSiblingReplacesItsPropertiesOnly) {
    OldPropertyManager m;
    m.enterContext("src");
    m.setLocalString("p", "from src");
    m.exitContext();
    m.enterContext("dst");
    m.setLocalString("p", "own");
    m.setLocalString("only", "dst");
    m.enterContext("kept");
    m.setLocalString("k", "1");
    m.exitContext();
    m.save();
    // Leaves a removal record in "dst" for the copy to preserve.
    m.remove("only", "");

    EXPECT_TRUE(m.copyContext("src", "dst"));
    // The target is the current context, and it shows the copied text at once without being
    // entered again.
    EXPECT_EQ(m.getString("p"), "from src");
    EXPECT_FALSE(m.exists("only"));
    m.enterContext("kept");
    EXPECT_EQ(m.getString("k"), "1");
    m.exitContext();
    // The removal record survives the copy.
    EXPECT_EQ(walk(m),
              (Lines{"enter dst", "removed only=dst", "enter kept", "exit", "exit", "enter src", "exit"}));
}

TEST(OldPropertyManager, RemovedContextsLeaveTheStackOnTheirSurvivingAncestor) {
    OldPropertyManager m;
    m.setLocalString("r", "root");
    m.enterContext("a");
    m.setLocalString("pa", "1");
    m.enterContext("b");
    m.setLocalString("pb", "2");
    m.enterContext("c");

    // Removes "b" together with "c" below it. The stack was root, a, b, c and becomes root, a, a,
    // a, so two exits stay in "a" and the third reaches the root.
    m.removeContext("b");
    EXPECT_EQ(m.getCurrentContext(), "a");
    EXPECT_EQ(m.getString("pa"), "1");
    EXPECT_FALSE(m.exists("pb"));
    // The stack keeps its depth: each exit still pairs with an earlier enter.
    m.setLocalString("later", "x");
    m.exitContext();
    EXPECT_EQ(m.getCurrentContext(), "a");
    m.exitContext();
    EXPECT_EQ(m.getCurrentContext(), "a");
    m.exitContext();
    EXPECT_EQ(m.getCurrentContext(), "GLOBAL");
    m.enterContext("a");
    EXPECT_EQ(m.getString("later"), "x");
    // The search covers the whole tree, so the property is really gone and not just out of reach
    // of the stack.
    EXPECT_TRUE(m.getSimilarKeys("pb", "").empty());
    m.exitContext();

    // Every context of the name goes, at any depth; the root is never removed.
    m.enterContext("x");
    m.enterContext("gone");
    m.exitContext();
    m.exitContext();
    m.enterContext("y");
    m.enterContext("z");
    m.enterContext("gone");
    m.setLocalString("deep", "1");
    m.enterGlobalContext();
    // The stack holds root, y, z, gone and root again. The entry of the removed context becomes
    // its parent "z", which the exit further down uncovers.
    m.removeContext("gone");
    m.removeContext("GLOBAL");
    EXPECT_EQ(m.getCurrentContext(), "GLOBAL");
    EXPECT_EQ(m.getString("r"), "root");
    m.exitContext();
    EXPECT_EQ(m.getCurrentContext(), "z");
    // Nothing was saved, so the remaining properties all count as set. The removed contexts and
    // their properties leave no removal lines.
    EXPECT_EQ(walk(m), (Lines{"set r=root", "enter a", "set later=x", "set pa=1", "exit", "enter x", "exit",
                              "enter y", "enter z", "exit", "exit"}));
}
