/*
 * Checks that a factory finds builders by kind, builds a new peer on each call and releases its
 * builders when they are replaced or the factory ends, and that events posted from several threads
 * wait until they are run. Builder lifetime is measured by a counter that the destructor raises.
 * Posted events are held until runPosted on the log delivers them through the signal to the
 * listener.
 */
#include "core/EventArg.h"
#include "core/Signal.h"
#include "ui/components/Toolkit.h"
#include "ui/components/peers/PeerFactory.h"
#include "testing/RecordingPeers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;

namespace {

SmartPtr<Peer> makeRecordingPeer(RawPtr<Visible> owner, SmartPtr<Peer> parent) {
    // Made on the first call and then shared by the peers this function builds.
    static SmartPtr<QvTesting::PeerLog> log(new QvTesting::PeerLog);
    return new QvTesting::RecordingPeer(log, "Button", owner, parent);
}

// A peer builder that counts its own destruction.
class CountedBuilder : public FuncPeerBuilder {
public:
    explicit CountedBuilder(int& destroyed) : FuncPeerBuilder(makeRecordingPeer), destroyed_(destroyed) {}
    ~CountedBuilder() override { ++destroyed_; }

private:
    // A reference, so the counter must outlive the builders; the test declares it outside the
    // block that owns them.
    int& destroyed_;
};

TEST(PeerFactory, BuildsANewPeerForEachCallOfAKnownKind) {
    PeerFactory factory;
    factory.addBuilder("Button", new FuncPeerBuilder(makeRecordingPeer));
    // A null owner is enough, as the test only compares what construct hands on.
    Visible* owner = nullptr;
    SmartPtr<Peer> parent = makeRecordingPeer(nullptr, nullptr);
    SmartPtr<QvTesting::RecordingPeer> first = factory.construct("Button", owner, parent);
    SmartPtr<QvTesting::RecordingPeer> second = factory.construct("Button", owner, parent);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->getComponent().get(), owner);
    EXPECT_EQ(first->getParentPeer().get(), parent.get());
    // A kind must match whole and in case; an unknown one yields a null peer, not an exception.
    for (std::string kind : {"button", "Buttons", "", "Panel"})
        EXPECT_FALSE(factory.construct(kind, owner, parent)) << kind;
}

TEST(PeerFactory, TheLastBuilderOfAKindWinsAndTheReplacedOneIsReleased) {
    int destroyed = 0;
    {
        SmartPtr<Toolkit> toolkit(new Toolkit(nullptr, true));
        RawPtr<PeerFactory> factory = toolkit->getPeerFactory();
        EXPECT_FALSE(factory->construct("Custom", nullptr, nullptr)) << "not a kind of its own";
        factory->addBuilder("Custom", new CountedBuilder(destroyed));
        SmartPtr<PeerBuilder> held(new CountedBuilder(destroyed));
        // Replaces the first builder, which the factory alone owned, so the count reaches 1 here.
        factory->addBuilder("Custom", held);
        EXPECT_EQ(destroyed, 1);
        factory->addBuilder("Custom", new FuncPeerBuilder(makeRecordingPeer));
        EXPECT_EQ(destroyed, 1) << "still held here";
        EXPECT_TRUE(factory->construct("Custom", nullptr, nullptr));
        // Hands held to the factory again under another kind. At the end of the block held is
        // destroyed before the toolkit, being declared later, so the factory drops the last
        // reference and the count reaches 2.
        factory->addBuilder("Label", held);
    }
    EXPECT_EQ(destroyed, 2) << "the toolkit's factory released its builders";
}

// A sender and a listener of posted events.
class Sender : public RefCount {};
class Listener : public SignalTarget {
public:
    void onEvent(EventArg<Sender> arg) { received.push_back(arg.getVarData()); }
    std::vector<size_t> received;
};

TEST(PeerFactory, EventsPostedFromOtherThreadsRunOnceWhenTheOwnerRunsThem) {
    SmartPtr<QvTesting::PeerLog> log(new QvTesting::PeerLog);
    SmartPtr<QvTesting::RecordingPeer> peer(new QvTesting::RecordingPeer(log, "Label", nullptr, nullptr));
    SmartPtr<Sender> sender(new Sender);
    Signal<EventArg<Sender>> signal;
    Listener listener;
    signal.connect(&listener, &Listener::onEvent);
    // Thread t posts t * 250 + i, so the four threads together send each number from 0 to 999
    // once.
    constexpr size_t kThreads = 4, kEach = 250;
    std::vector<std::thread> threads;
    // t is copied into each thread because the loop changes it; the rest is captured by reference
    // and stays alive until the joins below.
    for (size_t t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (size_t i = 0; i < kEach; ++i)
                peer->postEvent(signal, EventArg<Sender>(sender, t * kEach + i));
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_TRUE(listener.received.empty()) << "nothing runs before the owner asks";
    // The listener runs inside this call, after the joins, so its vector needs no lock.
    EXPECT_EQ(log->runPosted(), kThreads * kEach);
    EXPECT_EQ(log->runPosted(), 0u);
    // Threads interleave freely, so arrival order is not fixed; once sorted, a lost or doubled
    // event would break the match with i.
    std::vector<size_t> sorted = listener.received;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted.size(), kThreads * kEach);
    for (size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(sorted[i], i);
    EXPECT_EQ(sender->getRefCount(), 1u) << "the holders released their arguments";
}

} // namespace
