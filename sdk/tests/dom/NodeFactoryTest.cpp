/*
 * Checks how the node factory turns element names into classes and type numbers, by creating a
 * node directly, through a maker looked up once and used repeatedly, and through a KeptMaker that
 * carries its maker from node to node. The tests share the one factory that getInstance returns,
 * so a class registered in one test would be seen by the next. Each test therefore unregisters
 * what it registered before it ends. The capacity test depends on this, because it expects to be
 * handed the whole run of free type values from the first one up.
 */
#include "core/Exceptions.h"
#include "dom/Canvas.h"
#include "dom/DocumentNode.h"
#include "dom/FixedPage.h"
#include "dom/Glyphs.h"
#include "dom/GradientStop.h"
#include "dom/ImageBrush.h"
#include "dom/JobNode.h"
#include "dom/KeptMaker.h"
#include "dom/LinearGradientBrush.h"
#include "dom/NodeFactory.h"
#include "dom/PathElement.h"
#include "dom/RadialGradientBrush.h"
#include "dom/SolidColourBrush.h"
#include "dom/VisualBrush.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <typeinfo>
#include <string>
#include <thread>
#include <vector>

using namespace Qvist;
using namespace Qvist::Dom;

namespace {

// The node carries the type value the factory passes in, so getType shows which registration made
// it. Its name is fixed, whatever name was asked for, so tests of registered classes compare types
// and not names.
SmartPtr<INode> makeTestNode(unsigned int type) {
    return new Node(type, "Registered");
}

// Runs the call and gives back the message of the NodeFactoryException it throws. A call that
// throws nothing gives an empty string, which matches none of the expected messages, and an
// exception of another type passes through and fails the test.
std::string factoryError(const std::function<void()>& call) {
    try {
        call();
    } catch (const NodeFactoryException& e) {
        EXPECT_EQ(e.name(), "NodeFactoryException");
        return e.msg();
    }
    return "";
}

} // namespace

TEST(NodeFactory, ElementNamesGiveTheirClassesAndTypeNumbers) {
    NodeFactory* f = NodeFactory::getInstance();
    EXPECT_EQ(NodeFactory::getInstance(), f);
    struct Case {
        const char* name;
        unsigned int type;
        bool (*isClass)(INode*);
    };
    // Where typeid is compared the object must be of exactly that class; a dynamic_cast would also
    // accept a class derived from it. The lower-case "path" and "canvas" rows expect type 0, since
    // names are matched by case.
    const Case cases[] = {
        {"Canvas", 3, [](INode* n) { return dynamic_cast<Canvas*>(n) != nullptr; }},
        {"FixedPage", 4, [](INode* n) { return dynamic_cast<FixedPage*>(n) != nullptr; }},
        {"Job", 14, [](INode* n) { return dynamic_cast<JobNode*>(n) != nullptr; }},
        {"Document", 15, [](INode* n) { return dynamic_cast<DocumentNode*>(n) != nullptr; }},
        {"Brush", 2, [](INode* n) { return typeid(*n) == typeid(Brush); }},
        {"Glyphs", 5, [](INode* n) { return dynamic_cast<Glyphs*>(n) != nullptr; }},
        {"GradientBrush", 6, [](INode* n) { return typeid(*n) == typeid(GradientBrush); }},
        {"ImageBrush", 7, [](INode* n) { return dynamic_cast<ImageBrush*>(n) != nullptr; }},
        {"LinearGradientBrush", 8, [](INode* n) { return dynamic_cast<LinearGradientBrush*>(n) != nullptr; }},
        {"RadialGradientBrush", 9, [](INode* n) { return dynamic_cast<RadialGradientBrush*>(n) != nullptr; }},
        {"SolidColorBrush", 10, [](INode* n) { return dynamic_cast<SolidColourBrush*>(n) != nullptr; }},
        {"VisualBrush", 11, [](INode* n) { return dynamic_cast<VisualBrush*>(n) != nullptr; }},
        {"GradientStop", 12, [](INode* n) { return dynamic_cast<GradientStop*>(n) != nullptr; }},
        {"Path", 13, [](INode* n) { return dynamic_cast<PathElement*>(n) != nullptr; }},
        {"path", 0, [](INode* n) { return typeid(*n) == typeid(Node); }},
        // Not registered: a plain element of that name.
        {"Node", 0, [](INode* n) { return typeid(*n) == typeid(Node); }},
        {"TEXT", 0, [](INode* n) { return typeid(*n) == typeid(Node); }},
        {"canvas", 0, [](INode* n) { return typeid(*n) == typeid(Node); }},
        {"SomethingElse", 0, [](INode* n) { return typeid(*n) == typeid(Node); }},
    };
    for (const auto& c : cases) {
        SmartPtr<INode> node = f->createNodeInstance(c.name);
        ASSERT_TRUE(node) << c.name;
        EXPECT_EQ(node->getType(), c.type) << c.name;
        EXPECT_EQ(node->getName(), c.name);
        EXPECT_TRUE(c.isClass(node.get())) << c.name;
        // A maker looked up once makes the same as the name does, node after node.
        const NodeFactory::Maker maker = f->makerOf(c.name);
        for (int i = 0; i < 2; ++i) {
            SmartPtr<INode> made = maker.make(c.name);
            ASSERT_TRUE(made) << c.name;
            // The first node is still held here, so its address cannot have been reused: equal
            // pointers would mean the maker returned the same object.
            EXPECT_NE(made.get(), node.get());
            EXPECT_EQ(made->getType(), c.type) << c.name;
            EXPECT_EQ(made->getName(), c.name);
            EXPECT_TRUE(c.isClass(made.get())) << c.name;
        }
    }
}

TEST(NodeFactory, RegisteredClassesGetTheFreeTypeValuesUntilTheFactoryIsFull) {
    NodeFactory* f = NodeFactory::getInstance();
    std::vector<std::string> names;
    // Registered types are single bits from 16 up, above the built-in numbers: 16 << 0 is 16, and
    // 16 << 27 is 2147483648, the top bit of a 32-bit unsigned. That makes room for exactly 28
    // classes.
    for (int i = 0; i < 28; ++i)
        names.push_back("Registered" + std::to_string(i));
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(f->registerClass(names[i], makeTestNode), 16u << i) << i;
    EXPECT_EQ(f->createNodeInstance(names[1])->getType(), 32u);
    EXPECT_EQ(f->makerOf(names[1]).make(names[1])->getType(), 32u);
    EXPECT_EQ(factoryError([&] { f->registerClass("OneTooMany", makeTestNode); }),
              "Factory is at full capacity - can't register more classes.");
    // This name is already taken, yet the error is about capacity: with the factory full, that is
    // reported ahead of the duplicate name.
    EXPECT_EQ(factoryError([&] { f->registerClass(names[0], makeTestNode); }),
              "Factory is at full capacity - can't register more classes.");

    // A value given back is handed out again, and only a free one.
    f->unregisterClass(names[2]);
    // The third name held 16 << 2, which is 64, and it is the only value free at this point.
    EXPECT_EQ(f->registerClass("Again", makeTestNode), 64u);
    EXPECT_EQ(factoryError([&] { f->registerClass("Full", makeTestNode); }),
              "Factory is at full capacity - can't register more classes.");
    // Frees one value again, so that the next registration is refused for its name and not for
    // lack of room.
    f->unregisterClass("Again");
    EXPECT_EQ(factoryError([&] { f->registerClass(names[0], makeTestNode); }), "Class name already in use");
    EXPECT_EQ(f->createNodeInstance(names[0])->getType(), 16u); // the first registration stays
    EXPECT_EQ(factoryError([&] { f->unregisterClass("NeverRegistered"); }), "Class name is not in use");
    // The third name is skipped because it was unregistered above, and unregistering an unknown
    // name throws.
    for (size_t i = 0; i < names.size(); ++i)
        if (i != 2)
            f->unregisterClass(names[i]);
    EXPECT_EQ(f->createNodeInstance(names[0])->getType(), 0u);
    EXPECT_EQ(f->makerOf(names[0]).make(names[0])->getType(), 0u);
    EXPECT_EQ(f->createNodeInstance("Canvas")->getType(), 3u); // the built-in rows stay
}

TEST(NodeFactory, FirstUseFromManyThreadsGivesOneInstanceAndRegistrationDoesNotRaceCreation) {
    // Sized before the threads start, so each thread writes an element of its own and the vector
    // never reallocates under them.
    std::vector<NodeFactory*> seen(8);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            // Holds the threads back until all of them have been created, so that their calls to
            // getInstance fall close together.
            while (!go)
                std::this_thread::yield();
            seen[i] = NodeFactory::getInstance();
            for (int k = 0; k < 200; ++k) {
                const std::string name = "Racing" + std::to_string(i);
                // Odd threads create nodes while even ones register and unregister a name of their
                // own. At most four names are registered at once, far below capacity, so no
                // registration throws; an exception leaving a thread would end the process.
                if (i % 2)
                    NodeFactory::getInstance()->createNodeInstance("Canvas");
                else {
                    NodeFactory::getInstance()->registerClass(name, makeTestNode);
                    NodeFactory::getInstance()->unregisterClass(name);
                }
            }
        });
    go = true;
    for (auto& t : threads)
        t.join();
    for (NodeFactory* f : seen)
        EXPECT_EQ(f, seen[0]);
}

// A kept maker makes what the factory makes for its name at each node: a class registered or
// unregistered since its last node, or a new name, is looked up again.
TEST(KeptMaker, ItsNodesFollowTheNameAndTheClassesRegisteredForIt) {
    NodeFactory* f = NodeFactory::getInstance();
    KeptMaker kept;
    EXPECT_TRUE(kept.rename("KeptBeforeItsClass"));
    EXPECT_FALSE(kept.rename("KeptBeforeItsClass"));
    // Making a node before the class exists gives the kept maker a plain-element result to hold on
    // to, which the registration that follows must replace without another rename.
    EXPECT_EQ(kept.make()->getType(), 0u);
    const unsigned type = f->registerClass("KeptBeforeItsClass", makeTestNode);
    EXPECT_EQ(kept.make()->getType(), type);
    EXPECT_FALSE(kept.rename("KeptBeforeItsClass")); // the same name keeps its maker
    EXPECT_EQ(kept.make()->getType(), type);
    f->unregisterClass("KeptBeforeItsClass");
    SmartPtr<INode> plain = kept.make();
    EXPECT_EQ(plain->getType(), 0u);
    EXPECT_EQ(plain->getName(), "KeptBeforeItsClass");

    // Another name, of another class or of none, is that name's from its first node.
    const struct {
        // Canvas comes first and last, so going back to an earlier name must count as a change and
        // bring its class back.
        const char* name;
        unsigned int type;
    } names[] = {{"Canvas", 3}, {"FixedPage", 4}, {"NotAClass", 0}, {"Canvas", 3}};
    for (const auto& n : names) {
        EXPECT_TRUE(kept.rename(n.name));
        SmartPtr<INode> node = kept.make();
        EXPECT_EQ(node->getType(), n.type) << n.name;
        EXPECT_EQ(node->getName(), n.name);
        EXPECT_NE(kept.make(), node) << "a new node each time";
    }
}

// A plain element a maker makes keeps its name once the text the maker was asked with and the
// maker are gone, and so does its copy.
TEST(NodeFactory, APlainElementFromAMakerKeepsItsNameOnceTheMakerAndItsTextAreGone) {
    std::vector<SmartPtr<INode>> made;
    for (int i = 0; i < 3; ++i) {
        // Each text lives on the heap and is destroyed at the end of its round, after its maker,
        // so the checks below run with both gone.
        auto text = std::make_unique<std::string>("PlainFromAMaker" + std::to_string(i));
        {
            const NodeFactory::Maker maker = NodeFactory::getInstance()->makerOf(*text);
            for (int k = 0; k < 2; ++k)
                made.push_back(maker.make(*text));
        }
        // Overwrites the text at its old length before it is freed, so a node still reading from
        // it would show '#' characters and not the right name by luck.
        text->assign(text->size(), '#');
    }
    for (size_t i = 0; i < made.size(); ++i) {
        // Two nodes were made from each text, so nodes 4 and 5 both carry the name ending in 2.
        const std::string name = "PlainFromAMaker" + std::to_string(i / 2);
        ASSERT_TRUE(made[i]);
        EXPECT_TRUE(typeid(*made[i]) == typeid(Node)) << i;
        EXPECT_EQ(made[i]->getType(), 0u);
        EXPECT_EQ(made[i]->getName(), name);
        made[i]->setAttr("Key", Attribute(name.c_str(), name.size()));
        EXPECT_EQ(made[i]->clone()->getName(), name);
    }
    // Compares the addresses of the strings, not their contents: the first two nodes came from one
    // maker and must share a single name object.
    EXPECT_EQ(&made[0]->getName(), &made[1]->getName()) << "one kept name for the maker's nodes";
}
