// The memory of nodes made one by one and of their parts: blocks given back are used again by
// the thread that freed them, start as new ones, and may cross threads either way.
#include "core/Matrix.h"
#include "core/Rect.h"
#include "dom/Node.h"
#include "dom/NodeArena.h"
#include "dom/NodeBlocks.h"
#include "dom/NodeFactory.h"
#include "dom/Path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Qvist;
using namespace Qvist::Dom;

namespace {

// A page-sized tree of heap nodes: canvases of paths, each path with its own geometry, a
// matrix, a rectangle and a text too long to be kept in place, and a child of its own.
SmartPtr<INode> makeTree(int canvases, int paths) {
    NodeFactory& factory = *NodeFactory::getInstance();
    SmartPtr<INode> page = factory.createNodeInstance("FixedPage");
    for (int c = 0; c < canvases; ++c) {
        SmartPtr<INode> canvas = factory.createNodeInstance("Canvas");
        for (int p = 0; p < paths; ++p) {
            SmartPtr<INode> path = factory.createNodeInstance("Path");
            SmartPtr<Path> data(new Path("M 0,0 L 10," + std::to_string(p) + " 20,0 Z"));
            path->setAttr("Data", Attribute(data.get()));
            path->setAttr("RenderTransform", Attribute(Matrix(1, 0, 0, 1, float(c), float(p))));
            path->setAttr("Box", Attribute(Rect(0, 0, float(p), 1)));
            path->setAttr("Name", Attribute("a name long enough to be kept apart " + std::to_string(p)));
            path->addChild(SmartPtr<INode>(new Node("Path.Fill")));
            canvas->addChild(path);
        }
        page->addChild(canvas);
    }
    return page;
}

// What a canvas holds, read back in full.
std::string describeCanvas(const SmartPtr<INode>& canvas) {
    std::string out;
    for (size_t p = 0; p < canvas->getNumChildren(); ++p) {
        SmartPtr<INode> path = canvas->getChild(p);
        out += path->getAttr("Data").toPath()->toString() + path->getAttr("RenderTransform").toString() +
               path->getAttr("Box").toString() + path->getAttr("Name").toString() +
               path->getChild(0)->getName() + "|";
    }
    return out;
}

// What the tree holds, read back in full.
std::string describe(const SmartPtr<INode>& page) {
    std::string out;
    for (size_t c = 0; c < page->getNumChildren(); ++c)
        out += describeCanvas(page->getChild(c));
    return out;
}

} // namespace

TEST(NodeMemory, TreesMadeOnOneThreadAreLetGoOnAnother) {
    // Far more than a thread keeps, so that blocks go both to the kept ones and to the heap.
    constexpr int kTrees = 30, kCanvases = 10, kPaths = 20;
    const std::string expected = describe(makeTree(kCanvases, kPaths));
    for (const bool madeOnWorker : {true, false}) {
        SCOPED_TRACE(madeOnWorker ? "made on a worker, let go here" : "made here, let go on a worker");
        auto trees = std::make_unique<std::vector<SmartPtr<INode>>>();
        auto make = [&] {
            for (int i = 0; i < kTrees; ++i)
                trees->push_back(makeTree(kCanvases, kPaths));
        };
        if (madeOnWorker)
            std::thread(make).join();
        else
            make();
        for (const SmartPtr<INode>& tree : *trees)
            ASSERT_EQ(describe(tree), expected);
        if (madeOnWorker)
            trees.reset();
        else
            std::thread([&] { trees.reset(); }).join(); // the worker's kept blocks go as it ends
    }
    // The blocks this thread kept serve new trees, which hold only what they are given.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(describe(makeTree(kCanvases, kPaths)), expected);
}

TEST(NodeMemory, SubtreesHeldOnAnotherThreadSurviveTheirTreesBeingLetGoHere) {
    // While this thread lets the trees go, a worker reads the canvases it holds of them and
    // then lets each go: a canvas is taken apart by whichever side lets go last.
    constexpr int kTrees = 40, kCanvases = 4, kPaths = 12;
    std::vector<SmartPtr<INode>> trees, held;
    for (int i = 0; i < kTrees; ++i) {
        trees.push_back(makeTree(kCanvases, kPaths));
        held.push_back(trees.back()->getChild(size_t(i % kCanvases)));
    }
    std::vector<std::string> seen(kTrees);
    std::thread worker([&] {
        for (int i = 0; i < kTrees; ++i) {
            seen[size_t(i)] = describeCanvas(held[size_t(i)]);
            held[size_t(i)] = nullptr;
        }
    });
    trees.clear();
    worker.join();
    for (int i = 0; i < kTrees; ++i)
        EXPECT_EQ(seen[size_t(i)], describeCanvas(makeTree(kCanvases, kPaths)->getChild(size_t(i % kCanvases))));
}

// A tree may hold nodes of each kind of memory at any depth: nodes made one by one, the nodes
// of a copy (in an arena of their own) and nodes of a document's arena. Letting it go gives each
// node back to its own memory and drops each arena's references (the sanitizers report a node
// handed to the wrong one, or an arena left behind), while the parts held elsewhere stay whole.
TEST(NodeMemory, ATreeOfNodesFromBlocksAndArenasIsLetGoWhole) {
    NodeArena* document = NodeArena::create();
    for (int round = 0; round < 2; ++round) {
        SmartPtr<INode> page = makeTree(3, 4);
        const std::string copied = describeCanvas(page->getChild(1));
        SmartPtr<INode> copy = page->getChild(1)->clone();
        SmartPtr<INode> inDocument(INode::createIn<Node>(*document, "Canvas"));
        inDocument->addChild(copy);
        inDocument->addChild(makeTree(1, 2)->getChild(0));
        page->getChild(0)->getChild(3)->addChild(inDocument);
        page->getChild(2)->addChild(page->getChild(1)->clone());
        SmartPtr<INode> held = copy->getChild(2);
        copy = nullptr;
        inDocument = nullptr;
        page = nullptr;
        EXPECT_EQ(held->getParent().get(), nullptr);
        EXPECT_EQ(held->getAttr("Name").toString(), "a name long enough to be kept apart 2");
        EXPECT_EQ(held->getChild(0)->getName(), "Path.Fill");
        EXPECT_NE(copied.find(held->getAttr("Data").toPath()->toString()), std::string::npos);
    }
    document->release();
}

// The parts of two copies, interleaved under one node, with a node of one copy holding in an
// attribute a part of the other copy and a part of its own: letting the node go takes the
// copies' nodes apart in turn, one arena and then the other, and takes the held parts apart
// from inside an attribute's release. Each arena goes with the last of its nodes (the sanitizers
// report an arena left behind, or one gone while a node of it is still destroyed), whichever
// side is let go first, and a part held on stays whole.
TEST(NodeMemory, PartsOfTwoCopiesTakenApartTogetherLeaveEachCopyItsMemory) {
    const SmartPtr<INode> source = makeTree(4, 3);
    const SmartPtr<INode> original = source->getChild(2)->getChild(1);
    for (bool holderFirst : {true, false}) {
        SCOPED_TRACE(holderFirst ? "the holder let go first" : "the held part let go first");
        SmartPtr<INode> first = source->clone(), second = source->clone();
        SmartPtr<INode> holder(new Node("holder"));
        for (size_t c = 0; c < 3; ++c)
            for (const SmartPtr<INode>& copy : {first, second}) {
                SmartPtr<INode> part = copy->getChild(0);
                part->prune();
                holder->addChild(part);
            }
        // The last canvas of each copy, held by an attribute of a path of the first alone.
        SmartPtr<INode> keeper = holder->getChild(2)->getChild(0);
        keeper->setAttr("Own", Attribute(static_cast<RefCount*>(first->getChild(0).get())));
        keeper->setAttr("Other", Attribute(static_cast<RefCount*>(second->getChild(0).get())));
        first->getChild(0)->prune();
        second->getChild(0)->prune();
        SmartPtr<INode> held = holder->getChild(5)->getChild(1); // of the second copy
        first = nullptr;
        second = nullptr;
        keeper = nullptr;
        (holderFirst ? holder : held) = nullptr;
        if (held) {
            EXPECT_EQ(held->getParent().get(), nullptr);
            EXPECT_EQ(held->getAttr("Data").toPath()->toString(), original->getAttr("Data").toPath()->toString());
            EXPECT_EQ(held->getAttr("Name").toString(), original->getAttr("Name").toString());
            EXPECT_EQ(held->getChild(0)->getName(), "Path.Fill");
        } else {
            EXPECT_EQ(holder->getNumChildren(), 6u);
            EXPECT_EQ(describeCanvas(holder->getChild(5)), describeCanvas(source->getChild(2)));
        }
        held = nullptr;
        holder = nullptr;
    }
}

TEST(NodeMemory, ABlockUsedAgainStartsAsANewOne) {
    // Nodes, attribute tables, paths and their arrays all come from blocks a node gave back.
    for (int round = 0; round < 2; ++round) {
        SmartPtr<INode> node(new Node("Element", "urn:ns", "ns"));
        EXPECT_EQ(node->getAttrNum(), 0);
        EXPECT_EQ(node->getNumChildren(), 0u);
        EXPECT_FALSE(node->isCached());
        EXPECT_EQ(node->getRefCount(), 1u);
        for (int a = 0; a < 9; ++a)
            node->setAttr("a" + std::to_string(a), Attribute(a));
        node->addChild(SmartPtr<INode>(new Node("Child")));
        SmartPtr<Path> path(new Path());
        EXPECT_TRUE(path->empty());
        EXPECT_EQ(path->getFillRule(), EvenOdd);
        *path = "F 1 M 0,0 L 1,1 2,2 Z";
        EXPECT_EQ(path->toString(), "F 1 M 0,0 L 1,1 2,2 Z ");
    }
    // A block asked for zero-filled is, whatever was written to it before it was given back.
    for (size_t size : {1u, 48u, 200u, 512u, 2000u}) {
        auto* dirty = static_cast<unsigned char*>(NodeBlocks::take(size));
        std::memset(dirty, 0xA5, size);
        NodeBlocks::give(dirty);
        auto* again = static_cast<unsigned char*>(NodeBlocks::take(size));
        for (size_t i = 0; i < size; ++i)
            ASSERT_EQ(again[i], 0) << "byte " << i << " of " << size;
        NodeBlocks::give(again);
    }
    NodeBlocks::give(nullptr);
}

// What a thread reports kept is what it can serve again: blocks given back count with their
// headers until taken, blocks past the bound and large ones go to the heap uncounted, and
// another thread's kept blocks are its own.
TEST(NodeMemory, AThreadReportsTheBlocksItKeepsFree) {
    std::thread([] {
        EXPECT_EQ(NodeBlocks::keptByThisThread().blocks, 0u);
        std::vector<void*> blocks;
        for (int i = 0; i < 10; ++i)
            blocks.push_back(NodeBlocks::take(40));
        void* large = NodeBlocks::take(4096);
        for (void* block : blocks)
            NodeBlocks::give(block);
        NodeBlocks::give(large);
        NodeBlocks::Kept kept = NodeBlocks::keptByThisThread();
        EXPECT_EQ(kept.blocks, 10u);
        EXPECT_EQ(kept.bytes, 10u * (48 + 16));
        std::thread([] { EXPECT_EQ(NodeBlocks::keptByThisThread().blocks, 0u); }).join();
        void* again = NodeBlocks::take(33);
        kept = NodeBlocks::keptByThisThread();
        EXPECT_EQ(kept.blocks, 9u);
        EXPECT_EQ(kept.bytes, 9u * (48 + 16));
        NodeBlocks::give(again);

        // Past the bound (128 KiB of blocks) a block given back goes to the heap.
        blocks.clear();
        for (int i = 0; i < 3000; ++i)
            blocks.push_back(NodeBlocks::take(64));
        for (void* block : blocks)
            NodeBlocks::give(block);
        kept = NodeBlocks::keptByThisThread();
        EXPECT_LE(kept.bytes - kept.blocks * 16, 128u * 1024);
        EXPECT_GT(kept.bytes - kept.blocks * 16, 128u * 1024 - 64);
    }).join();
}
