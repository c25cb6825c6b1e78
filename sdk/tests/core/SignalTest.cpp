#include "core/EventArg.h"
#include "core/RefCount.h"
#include "core/Signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

typedef std::vector<std::string> Log;

// A target whose handler logs its name and then runs an optional action.
class Listener : public SignalTarget {
public:
    Listener(Log& log, std::string name) : log_(&log), name_(std::move(name)) {}
    void onInt(int v) {
        log_->push_back(name_ + ":" + std::to_string(v));
        if (action)
            action();
    }
    std::function<void()> action;

private:
    Log* log_;
    std::string name_;
};

Log emitInt(Signal<int>& s, Log& log, int v = 1) {
    log.clear();
    s.emit(v);
    return log;
}

TEST(Signal, EmitWithoutSlotsDoesNothing) {
    Signal<int> s;
    s.emit(7);
    Signal<int&> r;
    int v = 3;
    r.emit(v);
    EXPECT_EQ(v, 3);
}

TEST(Signal, SlotsRunInConnectionOrderAndTwiceWhenConnectedTwice) {
    Log log;
    Listener a(log, "a"), b(log, "b");
    Signal<int> s;
    s.connect(&a, &Listener::onInt);
    SlotBase<int>* second = s.connect(&b, &Listener::onInt);
    s.connect(&a, &Listener::onInt);
    EXPECT_EQ(emitInt(s, log, 5), (Log{"a:5", "b:5", "a:5"}));
    s.disconnect(second);
    EXPECT_EQ(emitInt(s, log, 6), (Log{"a:6", "a:6"}));
}

TEST(Signal, SuppressSignalStopsLaterSlotsAndOtherErrorsReachTheCaller) {
    struct Case {
        size_t thrower;
        bool suppress;
        Log ran;
    };
    const Case cases[] = {
        {0, true, {"s0:1"}},  {1, true, {"s0:1", "s1:1"}},  {2, true, {"s0:1", "s1:1", "s2:1"}},
        {0, false, {"s0:1"}}, {1, false, {"s0:1", "s1:1"}},
    };
    for (const Case& c : cases) {
        Log log;
        std::vector<std::unique_ptr<Listener>> ls;
        Signal<int> s;
        for (int i = 0; i < 3; ++i) {
            ls.push_back(std::make_unique<Listener>(log, "s" + std::to_string(i)));
            s.connect(ls.back().get(), &Listener::onInt);
        }
        ls[c.thrower]->action = [&c] {
            if (c.suppress)
                throw SuppressSignal();
            throw Exception("Boom", "handler failed");
        };
        if (c.suppress) {
            EXPECT_NO_THROW(s.emit(1));
        } else {
            try {
                s.emit(1);
                ADD_FAILURE() << "no exception";
            } catch (const Exception& e) {
                EXPECT_EQ(e.name(), "Boom");
            }
        }
        EXPECT_EQ(log, c.ran) << "thrower " << c.thrower << " suppress " << c.suppress;
    }
}

// Counts live instances and copies, to see how by-value arguments travel.
struct Counted {
    static int live, copies;
    int value = 0;
    Counted() { ++live; }
    Counted(const Counted& o) : value(o.value) { ++live, ++copies; }
    Counted(Counted&& o) : value(o.value) { ++live; }
    ~Counted() { --live; }
};
int Counted::live = 0;
int Counted::copies = 0;

class ArgListener : public SignalTarget {
public:
    std::vector<int> seen;
    void byValue(Counted c) {
        seen.push_back(c.value);
        c.value += 10;
    }
    void byRef(int& v) {
        seen.push_back(v);
        v += 10;
    }
    void throwing(Counted) { throw Exception("Boom"); }
};

TEST(Signal, ByValueEachSlotGetsItsOwnCopyAndNothingLeaks) {
    ArgListener a, b;
    {
        Signal<Counted> s;
        s.connect(&a, &ArgListener::byValue);
        s.connect(&b, &ArgListener::byValue);
        Counted c;
        c.value = 1;
        Counted::copies = 0;
        s.emit(c);
        // One copy into emit, one per slot, and no other.
        EXPECT_EQ(Counted::copies, 3);
        EXPECT_EQ(c.value, 1);
        s.connect(&a, &ArgListener::throwing);
        EXPECT_THROW(s.emit(c), Exception);
    }
    EXPECT_EQ(a.seen, (std::vector<int>{1, 1}));
    EXPECT_EQ(b.seen, (std::vector<int>{1, 1}));
    EXPECT_EQ(Counted::live, 0);
}

TEST(Signal, DeliverGivesEachSlotACopyOfTheCallersObject) {
    ArgListener a, b;
    {
        Signal<Counted> s;
        s.connect(&a, &ArgListener::byValue);
        s.connect(&b, &ArgListener::byValue);
        Counted c;
        c.value = 4;
        Counted::copies = 0;
        s.deliver(c);
        EXPECT_EQ(Counted::copies, 2); // one per slot
        EXPECT_EQ(c.value, 4);
    }
    // b's copy is not the one a changed.
    EXPECT_EQ(a.seen, (std::vector<int>{4}));
    EXPECT_EQ(b.seen, (std::vector<int>{4}));
    EXPECT_EQ(Counted::live, 0);
}

TEST(Signal, ByReferenceLaterSlotsAndTheEmitterSeeEarlierChanges) {
    ArgListener a, b;
    Signal<int&> s;
    s.connect(&a, &ArgListener::byRef);
    s.connect(&b, &ArgListener::byRef);
    int v = 1;
    s.emit(v);
    EXPECT_EQ(a.seen, std::vector<int>{1});
    EXPECT_EQ(b.seen, std::vector<int>{11});
    EXPECT_EQ(v, 21);
}

class Shared : public RefCount {
public:
    bool cancelled = false;
};

class Canceller : public SignalTarget {
public:
    int calls = 0;
    void cancel(SmartPtr<Shared> arg) {
        ++calls;
        arg->cancelled = true;
        throw SuppressSignal();
    }
};

TEST(Signal, SmartPointerArgumentIsSharedSoAVetoReachesTheSender) {
    Canceller first, second;
    Signal<SmartPtr<Shared>> s;
    s.connect(&first, &Canceller::cancel);
    s.connect(&second, &Canceller::cancel);
    SmartPtr<Shared> arg(new Shared);
    s.emit(arg);
    EXPECT_TRUE(arg->cancelled);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
    EXPECT_EQ(arg->getRefCount(), 1u);
}

TEST(Signal, ConnectFrontAndAtAnIndex) {
    Log log;
    Listener a(log, "a"), b(log, "b"), c(log, "c"), f(log, "f"), x(log, "x"), e(log, "e");
    Signal<int> s;
    s.connect(&a, &Listener::onInt);
    s.connect(&b, &Listener::onInt);
    s.connectFront(&f, &Listener::onInt);
    s.connect(&c, &Listener::onInt, 2);
    s.connect(&x, &Listener::onInt, 0);
    s.connect(&e, &Listener::onInt, 99); // past the end: appended
    EXPECT_EQ(emitInt(s, log), (Log{"x:1", "f:1", "a:1", "c:1", "b:1", "e:1"}));
}

TEST(Signal, DestroyedTargetIsNoLongerCalledAndDestroyedSignalLeavesNoRecords) {
    Log log;
    Listener keep(log, "keep");
    auto gone = std::make_unique<Listener>(log, "gone");
    auto s = std::make_unique<Signal<int>>();
    s->connect(gone.get(), &Listener::onInt);
    s->connect(&keep, &Listener::onInt);
    gone.reset();
    EXPECT_EQ(emitInt(*s, log), Log{"keep:1"});

    // The target outlives the signal: its destructor must find no record of it (the
    // sanitizer reports a use after free otherwise).
    auto later = std::make_unique<Listener>(log, "later");
    s->connect(later.get(), &Listener::onInt);
    s.reset();
    later.reset();
}

// A target whose record of its connections is a virtual base, behind a base of its own that
// knows nothing of signals (as a dialog on a window class): by the time the record's destructor
// ends the connections, the other bases are gone, and a slot must not cast its way back to the
// record through them (the sanitizer reports a cast to a virtual base of no such object).
struct WindowPart {
    virtual ~WindowPart() = default;
    int handle = 7;
};
class DialogTarget : public WindowPart, public virtual SignalTarget {
public:
    explicit DialogTarget(Log& log) : log(log) {}
    void onInt(int v) { log.push_back("dialog:" + std::to_string(v)); }

private:
    Log& log;
};

TEST(Signal, ATargetWhoseRecordIsAVirtualBaseEndsItsConnectionsWhenDestroyed) {
    Log log;
    Listener keep(log, "keep");
    Signal<int> selection, other;
    auto dialog = std::make_unique<DialogTarget>(log);
    selection.connect(dialog.get(), &DialogTarget::onInt);
    selection.connect(&keep, &Listener::onInt);
    other.connect(dialog.get(), &DialogTarget::onInt);
    EXPECT_EQ(emitInt(selection, log), (Log{"dialog:1", "keep:1"}));
    dialog.reset();
    EXPECT_EQ(emitInt(selection, log), Log{"keep:1"});
    EXPECT_EQ(emitInt(other, log), Log{});
}

TEST(Signal, DisconnectAllAndUnknownSlots) {
    Log log;
    Listener a(log, "a"), b(log, "b");
    Signal<int> s, other;
    s.connect(&a, &Listener::onInt);
    SlotBase<int>* foreign = other.connect(&b, &Listener::onInt);
    int notASlot = 0;
    s.disconnect(foreign);   // another signal's slot: left alone
    s.disconnect(&notASlot); // not a slot at all: left alone
    EXPECT_EQ(emitInt(s, log), Log{"a:1"});
    EXPECT_EQ(emitInt(other, log), Log{"b:1"});

    s.connect(&b, &Listener::onInt);
    s.disconnectAll();
    EXPECT_EQ(emitInt(s, log), Log{});
    s.connect(&a, &Listener::onInt); // usable again afterwards
    EXPECT_EQ(emitInt(s, log), Log{"a:1"});
}

TEST(Signal, CopiedTargetHasNoConnections) {
    Log log;
    Signal<int> s;
    auto original = std::make_unique<Listener>(log, "o");
    s.connect(original.get(), &Listener::onInt);
    auto copy = std::make_unique<Listener>(*original);
    Listener assigned(log, "assigned");
    s.connect(&assigned, &Listener::onInt);
    assigned = *original; // keeps its own connection, takes none of the original's
    original.reset();
    // The copy's destructor must not disconnect the original's (already destroyed) slot.
    copy.reset();
    EXPECT_EQ(emitInt(s, log), Log{"o:1"}); // the assigned object now carries the name "o"
}

// Changes to the slot list made by handlers while an event is delivered.
class EmitDuringChanges : public ::testing::Test {
protected:
    Log log;
    Signal<int> s;
    std::vector<std::unique_ptr<Listener>> ls;
    std::vector<SlotBase<int>*> slots;

    void SetUp() override {
        for (const char* n : {"a", "b", "c", "d"}) {
            ls.push_back(std::make_unique<Listener>(log, n));
            slots.push_back(s.connect(ls.back().get(), &Listener::onInt));
        }
    }
};

TEST_F(EmitDuringChanges, TargetDestroyedByAnEarlierHandlerIsSkipped) {
    ls[0]->action = [this] { ls[2].reset(); };
    EXPECT_EQ(emitInt(s, log), (Log{"a:1", "b:1", "d:1"}));
    EXPECT_EQ(emitInt(s, log), (Log{"a:1", "b:1", "d:1"}));
}

TEST_F(EmitDuringChanges, HandlerDestroyingItsOwnTarget) {
    ls[1]->action = [this] { ls[1].reset(); };
    EXPECT_EQ(emitInt(s, log), (Log{"a:1", "b:1", "c:1", "d:1"}));
    EXPECT_EQ(emitInt(s, log), (Log{"a:1", "c:1", "d:1"}));
}

TEST_F(EmitDuringChanges, DisconnectedSlotsAreSkippedAndSelfDisconnectIsSafe) {
    ls[0]->action = [this] { s.disconnect(slots[3]); };
    ls[1]->action = [this] { s.disconnect(slots[1]); };
    EXPECT_EQ(emitInt(s, log), (Log{"a:1", "b:1", "c:1"}));
    EXPECT_EQ(emitInt(s, log), (Log{"a:1", "c:1"}));
}

TEST_F(EmitDuringChanges, SlotsConnectedDuringDeliveryRunFromTheNextEvent) {
    Listener front(log, "front"), back(log, "back");
    ls[1]->action = [&] {
        s.connectFront(&front, &Listener::onInt);
        s.connect(&back, &Listener::onInt);
        ls[1]->action = nullptr;
    };
    EXPECT_EQ(emitInt(s, log), (Log{"a:1", "b:1", "c:1", "d:1"}));
    EXPECT_EQ(emitInt(s, log), (Log{"front:1", "a:1", "b:1", "c:1", "d:1", "back:1"}));
}

TEST_F(EmitDuringChanges, DisconnectAllDuringDeliveryEndsIt) {
    ls[1]->action = [this] { s.disconnectAll(); };
    EXPECT_EQ(emitInt(s, log), (Log{"a:1", "b:1"}));
    EXPECT_EQ(emitInt(s, log), Log{});
}

TEST_F(EmitDuringChanges, NestedEmitWithChangesKeepsEachWalkConsistent) {
    bool inner = false;
    ls[0]->action = [&] {
        if (!inner) {
            inner = true;
            s.emit(2); // the inner walk removes c; the outer walk must skip it too
            inner = false;
        }
    };
    ls[1]->action = [&] {
        if (inner)
            ls[2].reset();
    };
    EXPECT_EQ(emitInt(s, log), (Log{"a:1", "a:2", "b:2", "d:2", "b:1", "d:1"}));
}

class Owner : public SignalTarget {
public:
    Signal<int> signal;
};

TEST(Signal, SignalDestroyedByAHandlerEndsTheDelivery) {
    Log log;
    auto owner = std::make_unique<Owner>();
    Listener killer(log, "killer"), after(log, "after");
    owner->signal.connect(&killer, &Listener::onInt);
    owner->signal.connect(&after, &Listener::onInt);
    killer.action = [&] { owner.reset(); };
    owner->signal.emit(4);
    EXPECT_EQ(log, Log{"killer:4"});
    EXPECT_FALSE(owner);
}

class Widget : public RefCount {};

TEST(EventArg, SenderAndVariableData) {
    SmartPtr<Widget> w(new Widget);
    {
        EventArg<Widget> a(w), b(w, 42);
        EventArg<Widget> copy(b);
        EXPECT_EQ(&a.getSender(), w.get());
        EXPECT_EQ(a.getVarData(), 0u);
        EXPECT_EQ(copy.getVarData(), 42u);
        EXPECT_EQ(w->getRefCount(), 4u); // each argument holds the sender
    }
    EXPECT_EQ(w->getRefCount(), 1u);
    Widget plain;
    EventArgRef<Widget> r(plain, 7);
    EXPECT_EQ(&r.getSender(), &plain);
    EXPECT_EQ(r.getVarData(), 7u);
    EXPECT_EQ(plain.getRefCount(), 0u);
}

} // namespace
