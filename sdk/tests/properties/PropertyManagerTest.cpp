/*
 * Drives a property manager through event delivery, pausing, copying, marks and diffs, and checks
 * the tree after each step. Events travel from a node up through its parents to the manager's
 * signal, where recording slots note the names they receive. A pause holds events in a queue, and
 * the outermost resume releases them in arrival order. Marks form a stack of saved children, which
 * revert restores and keep discards. The slots capture test locals by reference, so those locals
 * have to be alive whenever an event is delivered.
 */
#include "properties/PropertyManager.h"

#include "core/Exceptions.h"
#include "core/SignalTarget.h"

#include "TreeChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Qvist;
using namespace PropertyTests;

namespace {

struct Listener : SignalTarget {
    std::vector<std::string> seen;
    std::function<void(const PropertyChangedEventArg&)> action;
    void onChange(PropertyChangedEventArg e) {
        // The name is recorded before the action runs, so a slot that throws still counts as
        // having seen the event. Several tests depend on this when they check the size of `seen`.
        seen.push_back(e.name);
        if (action)
            action(e);
    }
};

// The sender is passed by reference and its address is compared later, so callers hand in a node
// that outlives the event. The two values are free-standing properties with fixed texts.
PropertyChangedEventArg event(Property& sender, const std::string& name) {
    return PropertyChangedEventArg(sender, name, Property(PropertyValue("before")),
                                   Property(PropertyValue("after")));
}

// Raises an event at any node, as the node's own code would.
struct Raise : Property {
    // Naming the member through the derived struct gets past protected access, while the resulting
    // pointer still fits any Property. That lets the helper raise an event on a node that is not
    // itself a Raise.
    static void at(Property& node, const PropertyChangedEventArg& e) { (node.*(&Raise::changeValue))(e); }
};

} // namespace

TEST(PropertyManager, EventsFromAnyLinkedNodeReachTheSlotsInConnectionOrder) {
    PropertyManager m;
    Listener first, second;
    m.propertyChanged.connect(&first, &Listener::onChange);
    m.propertyChanged.connect(&second, &Listener::onChange);
    std::vector<std::string> order;
    // Identity is checked by address: the sender has to be the node that raised the event, not the
    // manager that passed it on. Looking up "a" and "b" again inside the slot finds the existing
    // children.
    first.action = [&](const PropertyChangedEventArg& e) {
        order.push_back("first");
        EXPECT_EQ(&e.getSender(), &m["a"]["b"]);
        EXPECT_EQ(static_cast<std::string>(e.first), "before");
        EXPECT_EQ(static_cast<std::string>(e.second), "after");
        EXPECT_FALSE(e.first.hasParent());
    };
    second.action = [&](const PropertyChangedEventArg&) { order.push_back("second"); };
    // The non-const lookups create both nodes and link them to `m`. Those links are the route by
    // which the event reaches the manager's signal.
    Property& node = m["a"]["b"];
    Raise::at(node, event(node, "b"));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

    // A free-standing tree has nobody to tell.
    Property loose;
    // Both lookups of "x" yield the same child, which the first of them creates. The chain of
    // parents ends at `loose`, where no signal is waiting.
    Raise::at(loose["x"], event(loose["x"], "x"));
    EXPECT_EQ(first.seen.size(), 1u);

    // Assigning, creating, merging and removing are silent.
    m["c"] = 1;
    // The source contains the target here, so this also runs a merge of an ancestor into its own
    // child without any event.
    m["a"].merge(m);
    m.remove("c");
    EXPECT_EQ(first.seen.size(), 1u);
}

TEST(PropertyManager, SuppressSignalEndsOneDeliveryQuietly) {
    PropertyManager m;
    Listener first, second;
    m.propertyChanged.connect(&first, &Listener::onChange);
    m.propertyChanged.connect(&second, &Listener::onChange);
    // SuppressSignal ends the delivery at the slot that throws it: later slots are skipped, yet
    // changeValue returns normally. Other exceptions reach the caller, as a later test shows.
    first.action = [](const PropertyChangedEventArg&) { throw SuppressSignal(); };
    m.changeValue(event(m, "x"));
    EXPECT_EQ(first.seen.size(), 1u);
    EXPECT_TRUE(second.seen.empty());
}

TEST(PropertyManager, NestedPausesReleaseOnlyAtTheOutermostResumeInArrivalOrder) {
    PropertyManager m;
    Listener l;
    m.propertyChanged.connect(&l, &Listener::onChange);
    m.pause();
    m.pause();
    m.changeValue(event(m, "one"));
    m.changeValue(event(m, "two"));
    m.resume();
    EXPECT_TRUE(l.seen.empty());
    // Two pauses and one resume leave one pause open, so this event joins the queue behind "one"
    // and "two" instead of going out.
    m.changeValue(event(m, "three"));
    m.resume();
    EXPECT_EQ(l.seen, (std::vector<std::string>{"one", "two", "three"}));
    m.changeValue(event(m, "live"));
    EXPECT_EQ(l.seen.back(), "live");

    // A resume without a pause does nothing, and leaves the manager unpaused.
    m.resume();
    // Unmatched resumes must not be counted as credit. The four events seen so far are "one",
    // "two", "three" and "live", and the next one has to go out at once.
    m.resume();
    EXPECT_EQ(l.seen.size(), 4u);
    m.changeValue(event(m, "still live"));
    EXPECT_EQ(l.seen.size(), 5u);
}

TEST(PropertyManager, EventsRaisedWhileReleasingJoinTheSamePass) {
    PropertyManager m;
    Listener l;
    m.propertyChanged.connect(&l, &Listener::onChange);
    // Delivering "one" raises a further event while "two" is still waiting. The new event goes to
    // the end of the queue, which gives the order "one", "two", "from slot", and the single resume
    // delivers all three.
    l.action = [&](const PropertyChangedEventArg& e) {
        if (e.name == "one") {
            m.changeValue(event(m, "from slot"));
            m.pause(); // cancelled when the pass ends
        }
    };
    m.pause();
    m.changeValue(event(m, "one"));
    m.changeValue(event(m, "two"));
    m.resume();
    EXPECT_EQ(l.seen, (std::vector<std::string>{"one", "two", "from slot"}));
    // If the pause made inside the slot had survived the pass, this event would be held and
    // `back()` would still be "from slot".
    m.changeValue(event(m, "after"));
    EXPECT_EQ(l.seen.back(), "after");
}

TEST(PropertyManager, AThrowingSlotInResumeLeavesTheManagerUnpausedAndTheEventHeld) {
    PropertyManager m;
    Listener l;
    m.propertyChanged.connect(&l, &Listener::onChange);
    // Captured by reference, so clearing it later makes the same slot accept the event it refused
    // before.
    bool fail = true;
    l.action = [&](const PropertyChangedEventArg& e) {
        if (e.name == "bad" && fail)
            throw Exception("slot failed");
    };
    m.pause();
    m.changeValue(event(m, "good"));
    m.changeValue(event(m, "bad"));
    m.changeValue(event(m, "later"));
    // The exception leaves resume after "good" has gone out. "bad" stays at the head of the queue
    // with "later" behind it, so a failed delivery loses nothing.
    EXPECT_THROW(m.resume(), Exception);
    EXPECT_EQ(l.seen, (std::vector<std::string>{"good", "bad"}));

    // Not paused any more: a new event goes straight out.
    m.changeValue(event(m, "new"));
    EXPECT_EQ(l.seen.back(), "new");

    // The event that failed is delivered again, ahead of those behind it.
    fail = false;
    // No pause is open, yet resume still releases what was left in the queue. The full record is
    // "good", "bad" (failed), "new" (sent directly), then "bad" again and "later".
    m.resume();
    EXPECT_EQ(l.seen, (std::vector<std::string>{"good", "bad", "new", "bad", "later"}));
    // The queue is now empty, so a further resume delivers nothing a second time.
    m.resume();
    EXPECT_EQ(l.seen.size(), 5u);
}

TEST(PropertyManager, AThrowingSlotOutsidePauseReachesTheCaller) {
    PropertyManager m;
    Listener l;
    m.propertyChanged.connect(&l, &Listener::onChange);
    l.action = [](const PropertyChangedEventArg&) { throw Exception("slot failed"); };
    EXPECT_THROW(m.changeValue(event(m, "x")), Exception);
    // An empty function makes the slot record only. The total of two counts "x", recorded before
    // its action threw, and "y"; the failed event was not held for another try.
    l.action = nullptr;
    m.changeValue(event(m, "y"));
    EXPECT_EQ(l.seen.size(), 2u);
}

TEST(PropertyManager, CopiesTakeTheTreeOnly) {
    PropertyManager m;
    Listener l;
    m.propertyChanged.connect(&l, &Listener::onChange);
    m["a"]["b"] = "v";
    m.pause();
    // From here `m` has a slot, an open pause, a held event and a mark. None of the four may turn
    // up in a copy.
    m.changeValue(event(m, "held"));
    m.mark();

    PropertyManager copy(m);
    expectLinked(copy);
    EXPECT_EQ(static_cast<std::string>(copy["a"]["b"]), "v");
    copy.changeValue(event(copy, "copy")); // no slots, not paused
    copy.resume();
    // This replaces the value of "a" only. Had the mark been copied, the revert that follows would
    // undo it.
    copy["a"] = "changed";
    copy.revert(); // no marks
    EXPECT_EQ(static_cast<std::string>(copy["a"]), "changed");
    EXPECT_TRUE(l.seen.empty());

    PropertyManager assigned;
    Listener al;
    assigned.propertyChanged.connect(&al, &Listener::onChange);
    assigned.pause();
    // Assignment brings over the tree but leaves the target's own slots and pause in force. The
    // event held by `m` does not come along either, so `al` later sees just "still paused".
    assigned = m;
    assigned.changeValue(event(assigned, "still paused"));
    EXPECT_TRUE(al.seen.empty());
    assigned.resume();
    EXPECT_EQ(al.seen, std::vector<std::string>{"still paused"});
    Property tree;
    tree["only"] = 1;
    // A plain Property can be assigned as well. It replaces the children, so "a" is gone and
    // "only" is the single entry.
    assigned = tree;
    EXPECT_EQ(flat(assigned), (Flat{{"only", "1"}}));
    expectLinked(assigned);
    // Being copied from twice has not disturbed the source: its held event is still there and goes
    // out now.
    m.resume();
    EXPECT_EQ(l.seen, std::vector<std::string>{"held"});
}

TEST(PropertyManager, DestructionDropsHeldEventsAndDisconnects) {
    Listener l;
    {
        // The inner scope destroys the manager while its pause is open and an event is held. The
        // listener is declared outside, so it can be inspected afterwards.
        PropertyManager m;
        m.propertyChanged.connect(&l, &Listener::onChange);
        m.pause();
        m.changeValue(event(m, "held"));
        m.mark();
    }
    EXPECT_TRUE(l.seen.empty());
    // The listener outlives the manager and its destruction finds nothing to disconnect.
}

TEST(PropertyManager, RevertRestoresTheChildrenAtTheMark) {
    PropertyManager m;
    m["PaperSize"] = "A4";
    m["Finishing"]["Staple"] = "None";
    m.mark();
    m["PaperSize"] = "A3";
    m["Finishing"]["Staple"] = "TopLeft";
    m["Added"] = 1;
    // Assigning a PropertyValue sets the manager's own value and leaves the children alone. A mark
    // covers children only, so this text outlasts the revert.
    m = PropertyValue("manager's own value");
    m.revert();
    // "Finishing" was never given a value, and an Empty value reads as "0". "Added" came after the
    // mark and is dropped.
    EXPECT_EQ(flat(m), (Flat{{"Finishing", "0"}, {"PaperSize", "A4"}}));
    EXPECT_EQ(static_cast<std::string>(m["Finishing"]["Staple"]), "None");
    EXPECT_EQ(static_cast<std::string>(m), "manager's own value");
    expectLinked(m);
    // Without a mark nothing happens.
    m["PaperSize"] = "A5";
    // The earlier revert used up the only mark, so "A5" stays.
    m.revert();
    EXPECT_EQ(static_cast<std::string>(m["PaperSize"]), "A5");
}

TEST(PropertyManager, NestedMarksRevertNewestFirst) {
    PropertyManager m;
    m["X"] = "x0";
    m["Y"] = "y0";
    m.mark();
    m["X"] = "x1";
    m.mark();
    m["Y"] = "y1";
    // The newer mark was taken with X at "x1" and Y at "y0", so only Y goes back. The second
    // revert reaches the older mark and restores X to "x0".
    m.revert();
    EXPECT_EQ(flat(m), (Flat{{"X", "x1"}, {"Y", "y0"}}));
    m.revert();
    EXPECT_EQ(flat(m), (Flat{{"X", "x0"}, {"Y", "y0"}}));
    expectLinked(m);
}

TEST(PropertyManager, KeepLeavesChangesInTheOlderMarksScope) {
    PropertyManager m;
    m["X"] = "x0";
    m.mark();
    m["X"] = "x1";
    // Keep drops the newest mark without restoring anything, so the revert after it finds no mark
    // and "x1" stays.
    m.keep();
    m.revert(); // no mark left
    EXPECT_EQ(flat(m), (Flat{{"X", "x1"}}));
    m.keep(); // nothing to keep

    m.mark();
    m["X"] = "x2";
    m.mark();
    m["X"] = "x3";
    // Dropping the inner mark hands "x3" to the outer one. The revert then returns to "x1", the
    // value at the outer mark, and passes over "x2".
    m.keep();
    m.revert();
    EXPECT_EQ(flat(m), (Flat{{"X", "x1"}}));
}

TEST(PropertyManager, RevertDiffNamesWhatRevertRestores) {
    PropertyManager m;
    m["PaperSize"] = "A4";
    m["Copies"] = "2";
    m.mark();
    m["PaperSize"] = "A3";
    m.remove("Copies");
    m["Staple"] = "TopLeft";
    Property out;
    // The result holds the marked values of entries changed or removed since. "Staple" was added
    // after the mark, so there is no old value to report and it is left out.
    m.getRevertDiff(out);
    EXPECT_EQ(flat(out), (Flat{{"Copies", "2"}, {"PaperSize", "A4"}}));
    m.revert();
    EXPECT_EQ(flat(m), (Flat{{"Copies", "2"}, {"PaperSize", "A4"}}));
}

TEST(PropertyManager, RevertDiffIsSparseBelowUnchangedEntries) {
    PropertyManager m;
    m["Same"] = "s";
    m["Same"]["Leaf"] = "l0";
    m["Same"]["Untouched"] = "u";
    m["Same"]["Gone"] = Labelled("g", "label");
    m["Same"]["Gone"]["Below"] = "b";
    m["Quiet"] = "q";
    m["Quiet"]["Child"] = "c";
    m["Changed"] = "c0";
    m["Changed"]["Inner"] = "i0";
    m["Changed"]["Kept"] = "k";
    m.mark();
    m["Same"]["Leaf"] = "l1";
    m["Same"].remove("Gone");
    m["Changed"] = "c1";
    m["Changed"]["Inner"] = "i1";
    m["Changed"]["New"] = "n";

    Property out;
    out["Existing"] = "e"; // not cleared
    out["Same"] = "overwritten";
    m.getRevertDiff(out);
    // "Same" kept its own value but is listed because entries below it changed, and its marked
    // value overwrites what `out` held. "Quiet" has no change at any level and is missing.
    EXPECT_EQ(flat(out), (Flat{{"Changed", "c0"}, {"Existing", "e"}, {"Same", "s"}}));
    EXPECT_EQ(flat(out["Same"]), (Flat{{"Gone", "g"}, {"Leaf", "l0"}}));
    EXPECT_EQ(out["Same"]["Gone"], Labelled("g", "label"));
    EXPECT_EQ(flat(out["Same"]["Gone"]), (Flat{{"Below", "b"}}));
    // Only "Inner" differs from the mark: "Kept" is unchanged and "New" did not exist then.
    EXPECT_EQ(flat(out["Changed"]), (Flat{{"Inner", "i0"}}));
    expectLinked(out);

    // Without a mark `out` is left alone.
    m.keep();
    Property untouched;
    untouched["u"] = 1;
    m.getRevertDiff(untouched);
    EXPECT_EQ(flat(untouched), (Flat{{"u", "1"}}));
}

TEST(PropertyManager, RevertDiffSeesALabelChangeAndAKindChange) {
    PropertyManager m;
    m["A"] = Labelled("v", "old");
    m["B"] = 1;
    m.mark();
    m["A"] = Labelled("v", "new");
    // The signed and unsigned 1 have the same text, so this entry shows up only because the kinds
    // are compared too.
    m["B"] = 1u;
    Property out;
    m.getRevertDiff(out);
    EXPECT_EQ(flat(out), (Flat{{"A", "v"}, {"B", "1"}}));
    EXPECT_EQ(out["B"].propertyType(), PropertyValue::Int);
}

TEST(PropertyManager, DiffBringsOverTopLevelEntriesThatDiffer) {
    struct Case {
        const char* what;
        Flat a, b;
        bool includeMissing;
        Flat result;
    };
    const Case cases[] = {
        {"changed only", {{"X", "1"}}, {{"X", "2"}, {"Y", "3"}}, false, {{"X", "2"}}},
        {"with missing", {{"X", "1"}}, {{"X", "2"}, {"Y", "3"}}, true, {{"X", "2"}, {"Y", "3"}}},
        {"entries b lacks stay", {{"X", "1"}, {"Z", "9"}}, {{"X", "1"}}, true, {{"X", "1"}, {"Z", "9"}}},
        {"nothing differs", {{"X", "1"}}, {{"X", "1"}}, true, {{"X", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PropertyManager a, b;
        for (const auto& [k, v] : c.a)
            a[k] = v;
        for (const auto& [k, v] : c.b)
            b[k] = v;
        // `a` is both the first input and the destination, so the function has to cope with
        // writing into a tree it is reading. Entries that already match, or that only `a` has,
        // remain as they were.
        diffPropertyManagers(a, b, a, c.includeMissing);
        EXPECT_EQ(flat(a), c.result);
        expectLinked(a);
    }
}

TEST(PropertyManager, DiffComparesOnlyTopLevelLabelsAndValues) {
    PropertyManager a, b, out;
    a["Empty"]["child"] = "a"; // Empty against Empty never differs
    b["Empty"]["child"] = "b";
    b["Empty"]["more"] = "b";
    a["Deep"] = "same";
    a["Deep"]["x"] = "1";
    b["Deep"] = "same";
    b["Deep"]["x"] = "2";
    // Both sides read as "1", so the flat text cannot show which was taken. The kind check further
    // down proves that the string from `b` replaced the integer.
    a["Kind"] = 1;
    b["Kind"] = "1";
    a["Label"] = Labelled("v", "one");
    b["Label"] = Labelled("v", "two");
    b["Label"]["sub"] = "s";
    b["New"] = "n";
    // With the last argument false, "New" is skipped because `a` lacks it. "Deep" is skipped as
    // well: the values match, and the difference in its child "x" is not looked at.
    diffPropertyManagers(a, b, out, false);
    EXPECT_EQ(flat(out), (Flat{{"Kind", "1"}, {"Label", "v"}}));
    EXPECT_EQ(out["Kind"].propertyType(), PropertyValue::String);
    EXPECT_EQ(out["Label"], Labelled("v", "two"));
    EXPECT_EQ(flat(out["Label"]), (Flat{{"sub", "s"}})); // copied whole
    expectLinked(out);
    // With a separate destination the input keeps its own children.
    EXPECT_EQ(flat(a["Empty"]), (Flat{{"child", "a"}}));
}
