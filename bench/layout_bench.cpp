// resizeWindow of generated 10,000-widget trees, wide (100 rows of 99) and deep (100 nested
// boxes of 99 each), against a plain recursive loop computing the same box sizes over the same
// tree shape, reported as the ratio of their times. The counter sizeCalls/widget is the number
// of peer size queries one pass makes per widget: it stays the same for both shapes, so the
// work grows with the widgets and not with the depth.
#include "ui/components/Toolkit.h"
#include "ui/components/base/Visible.h"
#include "ui/components/containers/Panel.h"
#include "ui/components/layout/BoxLayout.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;

namespace {

constexpr int kGroups = 100;
constexpr int kLeaves = 99;
const Dimension kLeafMin(20, 10), kLeafPref(40, 12);

// A peer that answers fixed sizes and counts the questions.
class CountingPeer : public Peer {
public:
    explicit CountingPeer(uint64_t& queries) : queries_(queries) {}
    void show() override {}
    void hide() override {}
    void enable() override {}
    void disable() override {}
    void setTabAfter(RawPtr<Visible>) override {}
    void setPosition(const Position&) override {}
    void setSize(const Dimension&) override {}
    Dimension getMinimumSize() override {
        ++queries_;
        return kLeafMin;
    }
    Dimension getPreferredSize() override {
        ++queries_;
        return kLeafPref;
    }
    void setFont(SmartPtr<Font>) override {}
    void setBackgroundColour(const Colour&) override {}
    void setForegroundColour(const Colour&) override {}
    void setOpaque(bool) override {}
    bool makeDropTarget() override { return false; }
    void forceWindowRedraw() override {}
    void click() override {}

protected:
    void runLater(SmartPtr<EventHolder>) override {}

private:
    uint64_t& queries_;
};

uint64_t queries = 0;

class CountingBuilder : public PeerBuilder {
public:
    SmartPtr<Peer> construct(RawPtr<Visible>, SmartPtr<Peer>) override { return new CountingPeer(queries); }
};

class Leaf : public Visible {
public:
    using Visible::Visible;
    void realise() override { peer = constructPeer("Leaf"); }
};

SmartPtr<Toolkit> countingToolkit() {
    SmartPtr<PeerFactory> factory(new PeerFactory);
    factory->addBuilder("Leaf", new CountingBuilder);
    factory->addBuilder("Panel", new CountingBuilder);
    return new Toolkit(nullptr, factory);
}

SmartPtr<Panel> box(SmartPtr<Toolkit> toolkit, bool horizontal) {
    SmartPtr<Panel> p(new Panel(toolkit));
    p->setLayout(horizontal ? SmartPtr<Layout>(new HBox(2)) : SmartPtr<Layout>(new VBox(2)));
    p->setPadding(Margins(1, 1, 1, 1));
    return p;
}

void addLeaves(SmartPtr<Toolkit> toolkit, Panel& p) {
    for (int i = 0; i < kLeaves; ++i)
        p.addChild(new Leaf(toolkit));
}

// A VBox of kGroups HBoxes of kLeaves leaves.
SmartPtr<Panel> wideTree(SmartPtr<Toolkit> toolkit) {
    SmartPtr<Panel> root = box(toolkit, false);
    for (int g = 0; g < kGroups; ++g) {
        SmartPtr<Panel> row = box(toolkit, true);
        addLeaves(toolkit, *row);
        root->addChild(row);
    }
    return root;
}

// kGroups VBoxes, each holding kLeaves leaves and the next box.
SmartPtr<Panel> deepTree(SmartPtr<Toolkit> toolkit) {
    SmartPtr<Panel> root = box(toolkit, false);
    Panel* at = root.get();
    for (int g = 0; g < kGroups; ++g) {
        addLeaves(toolkit, *at);
        if (g + 1 < kGroups) {
            SmartPtr<Panel> next = box(toolkit, false);
            at->addChild(next);
            at = next.get();
        }
    }
    return root;
}

// Realises the tree from its root, as showing its window would.
void realiseTree(Panel& root) {
    struct Access : Visible {
        static void on(Visible& w) {
            void (Visible::*doRealise)() = &Access::doRealise;
            (w.*doRealise)();
        }
    };
    Access::on(root);
}

void BM_resizeWindow(benchmark::State& state, bool deep) {
    SmartPtr<Toolkit> toolkit = countingToolkit();
    SmartPtr<Panel> root = deep ? deepTree(toolkit) : wideTree(toolkit);
    realiseTree(*root);
    const double widgets = kGroups * (kLeaves + 1) + (deep ? 0 : 1);
    uint64_t perPass = 0;
    for (auto _ : state) {
        queries = 0;
        root->resizeWindow();
        perPass = queries;
    }
    state.counters["sizeCalls/widget"] = static_cast<double>(perPass) / widgets;
    benchmark::DoNotOptimize(root->getActualSize());
}

// The same shapes as plain data, and their box sizes computed by one recursive walk.
struct Node {
    bool horizontal = false;
    std::vector<Node> children; // empty: a leaf
};

Node plainShape(bool deep) {
    Node root;
    if (deep) {
        Node* at = &root;
        for (int g = 0; g < kGroups; ++g) {
            at->children.resize(kLeaves);
            if (g + 1 < kGroups) {
                at->children.emplace_back();
                at = &at->children.back();
            }
        }
    } else {
        root.children.resize(kGroups);
        for (Node& row : root.children) {
            row.horizontal = true;
            row.children.resize(kLeaves);
        }
    }
    return root;
}

struct Sizes {
    Dimension min, pref;
};

Sizes measure(const Node& n) {
    if (n.children.empty())
        return {kLeafMin, kLeafPref};
    uint32_t minMain = 0, prefMain = 0, minCross = 0, prefCross = 0;
    for (const Node& child : n.children) {
        Sizes s = measure(child);
        const uint32_t cMinMain = n.horizontal ? s.min.width : s.min.height;
        const uint32_t cPrefMain = n.horizontal ? s.pref.width : s.pref.height;
        minMain += cMinMain;
        prefMain += cPrefMain;
        minCross = std::max(minCross, n.horizontal ? s.min.height : s.min.width);
        prefCross = std::max(prefCross, n.horizontal ? s.pref.height : s.pref.width);
    }
    const uint32_t gaps = 2 * static_cast<uint32_t>(n.children.size() - 1);
    auto asSize = [&](uint32_t main, uint32_t cross) {
        return n.horizontal ? Dimension(main + gaps + 2, cross + 2) : Dimension(cross + 2, main + gaps + 2);
    };
    return {asSize(minMain, minCross), asSize(prefMain, prefCross)};
}

void BM_plainLoop(benchmark::State& state, bool deep) {
    const Node root = plainShape(deep);
    for (auto _ : state)
        benchmark::DoNotOptimize(measure(root));
}

} // namespace

BENCHMARK_CAPTURE(BM_resizeWindow, wide, false);
BENCHMARK_CAPTURE(BM_resizeWindow, deep, true);
BENCHMARK_CAPTURE(BM_plainLoop, wide, false);
BENCHMARK_CAPTURE(BM_plainLoop, deep, true);

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        r.printRatio("resizeWindow / plain loop, wide tree", "BM_resizeWindow/wide", "BM_plainLoop/wide");
        r.printRatio("resizeWindow / plain loop, deep tree", "BM_resizeWindow/deep", "BM_plainLoop/deep");
    });
}
