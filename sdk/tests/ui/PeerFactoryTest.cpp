#include "core/EventArg.h"
#include "core/Signal.h"
#include "ui/components/Toolkit.h"
#include "ui/components/peers/PeerFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;

namespace {

// A peer that does nothing but keep posted events until the test runs them.
class QueueingPeer : public Peer {
public:
    QueueingPeer(RawPtr<Visible> owner, SmartPtr<Peer> parent) : owner(owner), parent(parent) {}

    void show() override {}
    void hide() override {}
    void enable() override {}
    void disable() override {}
    void setTabAfter(RawPtr<Visible>) override {}
    void setPosition(const Position&) override {}
    void setSize(const Dimension&) override {}
    Dimension getMinimumSize() override { return {}; }
    Dimension getPreferredSize() override { return {}; }
    void setFont(SmartPtr<Font>) override {}
    void setBackgroundColour(const Colour&) override {}
    void setForegroundColour(const Colour&) override {}
    void setOpaque(bool) override {}
    bool makeDropTarget() override { return false; }
    void forceWindowRedraw() override {}
    void click() override {}

    // Runs what was posted so far, in order; the number run.
    size_t runPosted() {
        std::vector<SmartPtr<EventHolder>> posted;
        {
            std::lock_guard<std::mutex> guard(lock_);
            posted.swap(queue_);
        }
        for (SmartPtr<EventHolder>& holder : posted)
            holder->run();
        return posted.size();
    }

    RawPtr<Visible> owner;
    SmartPtr<Peer> parent;

protected:
    void runLater(SmartPtr<EventHolder> holder) override {
        std::lock_guard<std::mutex> guard(lock_);
        queue_.push_back(holder);
    }

private:
    std::mutex lock_;
    std::vector<SmartPtr<EventHolder>> queue_;
};

SmartPtr<Peer> makeQueueingPeer(RawPtr<Visible> owner, SmartPtr<Peer> parent) {
    return new QueueingPeer(owner, parent);
}

// A peer builder that counts its own destruction.
class CountedBuilder : public FuncPeerBuilder {
public:
    explicit CountedBuilder(int& destroyed) : FuncPeerBuilder(makeQueueingPeer), destroyed_(destroyed) {}
    ~CountedBuilder() override { ++destroyed_; }

private:
    int& destroyed_;
};

TEST(PeerFactory, BuildsANewPeerForEachCallOfAKnownKind) {
    PeerFactory factory;
    factory.addBuilder("Button", new FuncPeerBuilder(makeQueueingPeer));
    Visible* owner = reinterpret_cast<Visible*>(0x1000); // never followed
    SmartPtr<Peer> parent = makeQueueingPeer(nullptr, nullptr);
    SmartPtr<QueueingPeer> first = factory.construct("Button", owner, parent);
    SmartPtr<QueueingPeer> second = factory.construct("Button", owner, parent);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->owner.get(), owner);
    EXPECT_EQ(first->parent.get(), parent.get());
    for (std::string kind : {"button", "Buttons", "", "Panel"})
        EXPECT_FALSE(factory.construct(kind, owner, parent)) << kind;
}

TEST(PeerFactory, TheLastBuilderOfAKindWinsAndTheReplacedOneIsReleased) {
    int destroyed = 0;
    {
        SmartPtr<Toolkit> toolkit(new Toolkit(nullptr, true));
        RawPtr<PeerFactory> factory = toolkit->getPeerFactory();
        EXPECT_FALSE(factory->construct("Panel", nullptr, nullptr)) << "no kinds yet";
        factory->addBuilder("Panel", new CountedBuilder(destroyed));
        SmartPtr<PeerBuilder> held(new CountedBuilder(destroyed));
        factory->addBuilder("Panel", held);
        EXPECT_EQ(destroyed, 1);
        factory->addBuilder("Panel", new FuncPeerBuilder(makeQueueingPeer));
        EXPECT_EQ(destroyed, 1) << "still held here";
        EXPECT_TRUE(factory->construct("Panel", nullptr, nullptr));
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
    SmartPtr<QueueingPeer> peer(new QueueingPeer(nullptr, nullptr));
    SmartPtr<Sender> sender(new Sender);
    Signal<EventArg<Sender>> signal;
    Listener listener;
    signal.connect(&listener, &Listener::onEvent);
    constexpr size_t kThreads = 4, kEach = 250;
    std::vector<std::thread> threads;
    for (size_t t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (size_t i = 0; i < kEach; ++i)
                peer->postEvent(signal, EventArg<Sender>(sender, t * kEach + i));
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_TRUE(listener.received.empty()) << "nothing runs before the owner asks";
    EXPECT_EQ(peer->runPosted(), kThreads * kEach);
    EXPECT_EQ(peer->runPosted(), 0u);
    std::vector<size_t> sorted = listener.received;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted.size(), kThreads * kEach);
    for (size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(sorted[i], i);
    EXPECT_EQ(sender->getRefCount(), 1u) << "the holders released their arguments";
}

} // namespace
