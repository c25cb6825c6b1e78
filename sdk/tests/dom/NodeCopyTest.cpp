// Copies of trees: a copy's nodes are made together and live as long as any of them is held,
// whatever happens to the source and to the rest of the copy.
#include "core/Exceptions.h"
#include "core/Matrix.h"
#include "dom/Path.h"
#include "dom/Node.h"
#include "dom/NodeFactory.h"
#include "dom/PathElement.h"
#include "dom/TextNode.h"
#include "services/DomXmlParser.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Qvist;
using namespace Qvist::Dom;

namespace {

const char* const kLongText = "a text well past what an attribute keeps in place";

// The tree as text: each node's name, namespace, attributes in order and children.
std::string shape(const SmartPtr<INode>& node) {
    if (auto* text = dynamic_cast<TextNode*>(node.get()))
        return "'" + text->getData() + "'";
    std::string out = node->getName();
    if (!node->getNamespace().empty())
        out += "{" + node->getNamespace() + "}";
    for (int i = 0; i < node->getAttrNum(); ++i)
        out += " " + node->getAttrName(i) + "=" + node->getAttr(i).toString();
    out += " [";
    for (size_t i = 0; i < node->getNumChildren(); ++i) {
        out += (i ? ", " : "") + shape(node->getChild(i));
        EXPECT_EQ(node->getChild(i)->getParent().get(), node.get());
        SmartPtr<INode> next = node->getChild(i)->getSibling();
        EXPECT_EQ(next.get(), i + 1 < node->getNumChildren() ? node->getChild(i + 1).get() : nullptr);
    }
    return out + "]";
}

SmartPtr<INode> parsed(const std::string& xml) {
    Services::DomXmlParser parser;
    EXPECT_TRUE(parser.parseBytes(xml.data(), xml.size()));
    return parser.detachRoot();
}

// A tree of each kind of source: nodes of no document, and a parsed document's.
SmartPtr<INode> builtTree() {
    NodeFactory& factory = *NodeFactory::getInstance();
    SmartPtr<INode> root = factory.createNodeInstance("Canvas");
    root->setAttr("Name", Attribute(kLongText));
    for (int i = 0; i < 3; ++i) {
        SmartPtr<INode> path = factory.createNodeInstance("Path");
        path->setAttr("Data", Attribute("M 0,0 L 100,100 200,0 300,100 Z"));
        path->setAttr("Index", Attribute(i));
        SmartPtr<INode> fill(new Node("Path.Fill", "urn:page", "p"));
        fill->addChild(factory.createNodeInstance("SolidColorBrush"));
        path->addChild(fill);
        root->addChild(path);
    }
    root->addChild(new TextNode("words"));
    return root;
}

const char* const kDocument =
    "<doc xmlns='urn:d' lang='en'><part name='first' note='a text well past what an attribute keeps'>"
    "<leaf k='1'/>some text<leaf k='2'/></part><part name='second'/></doc>";

TEST(NodeCopy, ACopyAndEachPartOfItOutliveTheSourceAndTheRestOfTheCopy) {
    for (bool fromDocument : {false, true}) {
        SCOPED_TRACE(fromDocument ? "a parsed document" : "nodes of no document");
        SmartPtr<INode> source = fromDocument ? parsed(kDocument) : builtTree();
        const std::string expected = shape(source);
        SmartPtr<INode> copy = source->clone();
        const std::string firstPart = shape(source->getChild(0));
        source = nullptr; // the document's own arena goes with it
        EXPECT_EQ(shape(copy), expected);

        // A part of the copy taken out keeps its names, attributes and children once the rest
        // of the copy is gone.
        SmartPtr<INode> part = copy->getChild(0);
        part->prune();
        copy = nullptr;
        EXPECT_EQ(shape(part), firstPart);
        part->setAttr("added", Attribute(kLongText));
        part->addChild(new Node("later"));
        EXPECT_EQ(part->getAttr("added").toString(), kLongText);
        EXPECT_EQ(part->getChild(part->getNumChildren() - 1)->getName(), "later");
    }
}

TEST(NodeCopy, CloneChildrenCopiesEachChildInOrderAndLeavesTheSourceAsItWas) {
    SmartPtr<INode> source = builtTree();
    const std::string before = shape(source);
    std::vector<SmartPtr<INode>> copies = source->cloneChildren();
    ASSERT_EQ(copies.size(), source->getNumChildren());
    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(copies[i].get(), source->getChild(i).get());
        EXPECT_EQ(copies[i]->getType(), source->getChild(i)->getType());
        EXPECT_TRUE(copies[i]->getParent().isNull());
        EXPECT_EQ(shape(copies[i]), shape(source->getChild(i)->clone()));
    }
    EXPECT_EQ(shape(source), before);

    // Each copy can join another tree, and dropping the others leaves it whole.
    SmartPtr<INode> holder(new Node("holder"));
    holder->addChild(copies[1]);
    const std::string kept = shape(copies[1]);
    copies.clear();
    source = nullptr;
    EXPECT_EQ(shape(holder->getChild(0)), kept);
    EXPECT_TRUE(SmartPtr<INode>(new Node("empty"))->cloneChildren().empty());
}

// The children lists of a copy's nodes take every change a list of any node takes, and what
// leaves them outlives the copy.
TEST(NodeCopy, TheChildrenOfACopyCanBeAddedRemovedMovedAndPruned) {
    for (bool fromDocument : {false, true}) {
        SCOPED_TRACE(fromDocument ? "a parsed document" : "nodes of no document");
        SmartPtr<INode> source = fromDocument ? parsed(kDocument) : builtTree();
        SmartPtr<INode> copy = source->clone();
        const size_t count = copy->getNumChildren();
        ASSERT_GE(count, 2u);
        SmartPtr<INode> first = copy->getChild(0);

        // Past the room the copy set aside, at either end and in the middle.
        for (int i = 0; i < 20; ++i)
            first->addChild(new Node("added"), i % 2 ? 0 : first->getNumChildren() / 2);
        first->replaceChild(1, new Node("replacing"));
        first->removeChild(0);
        EXPECT_EQ(first->getNumChildren(), 19u + (fromDocument ? 3u : 1u));
        EXPECT_EQ(first->getChild(0)->getName(), "replacing");

        // The copy's list moved to another node, then cut down by a prune of several.
        SmartPtr<INode> holder(new Node("holder"));
        std::vector<SmartPtr<INode>> taken = copy->detachChildren();
        EXPECT_EQ(copy->getNumChildren(), 0u);
        holder->attachChildren(taken);
        ASSERT_EQ(holder->getNumChildren(), count);
        std::vector<SmartPtr<INode>> leaving;
        for (size_t i = 0; i < first->getNumChildren(); i += 2)
            leaving.push_back(first->getChild(i));
        INode::pruneAll(leaving);
        EXPECT_EQ(first->getNumChildren(), (19u + (fromDocument ? 3u : 1u)) / 2);
        copy->addChild(new Node("new"));

        const std::string held = shape(holder);
        source = nullptr;
        copy = nullptr;
        first = nullptr;
        EXPECT_EQ(shape(holder), held);
        EXPECT_EQ(shape(leaving.back()), shape(leaving.back()->clone()));
    }
}

// An element whose copies fail to be made once `failing` is set.
class Fragile : public Node {
public:
    explicit Fragile(bool failing) : Node("Fragile") {
        if (failing)
            throw std::runtime_error("cannot copy");
    }
    static bool failing;

protected:
    SmartPtr<INode> internalClone() const override { return new Fragile(failing); }
};
bool Fragile::failing = false;

TEST(NodeCopy, ACopyWhoseNodeCannotBeMadeThrowsAndTheNextCopyIsWhole) {
    SmartPtr<INode> source = builtTree();
    SmartPtr<INode> fragile(new Fragile(false));
    fragile->setAttr("Name", Attribute(kLongText));
    source->getChild(1)->addChild(fragile);
    Fragile::failing = true;
    EXPECT_THROW(source->clone(), std::runtime_error);
    Fragile::failing = false;
    SmartPtr<INode> copy = source->clone();
    EXPECT_EQ(shape(copy), shape(source));
    // Nodes made after a copy are ordinary nodes again.
    SmartPtr<INode> later(new Node("later"));
    source = nullptr;
    copy = nullptr;
    EXPECT_EQ(later->getName(), "later");
}

// Each kind of node, with fewer, as many and more attributes than its kind makes room for when
// it is made, copied: the copy's attribute table is its own, whole, and grows and shrinks as any
// node's does once the source and the rest of the copy are gone.
TEST(NodeCopy, EachNodeKeepsAllItsAttributesWhateverTheirNumber) {
    NodeFactory& factory = *NodeFactory::getInstance();
    SmartPtr<Path> geometry(new Path("M 0,0 L 10,10 Z"));
    const Attribute values[] = {Attribute(kLongText), Attribute("short"), Attribute(7), Attribute(2.5),
                                Attribute(Matrix(1, 0, 0, 1, 3, 4)), Attribute(geometry.get())};
    for (const char* kind : {"Node", "FixedPage", "Canvas", "Path", "SolidColorBrush"}) {
        for (int count : {0, 1, 3, 4, 9}) {
            SCOPED_TRACE(std::string(kind) + ", " + std::to_string(count) + " attributes");
            SmartPtr<INode> root(new Node("root"));
            SmartPtr<INode> node = factory.createNodeInstance(kind);
            const int made = node->getAttrNum(); // those its kind sets when it is made
            for (int i = 0; i < count; ++i)
                node->setAttr("a" + std::to_string(i), values[i % std::size(values)]);
            root->addChild(node);
            root->addChild(factory.createNodeInstance(kind)); // the next node placed right after
            const std::string expected = shape(root);
            SmartPtr<INode> copy = root->clone();
            root = nullptr;
            node = nullptr;
            EXPECT_EQ(shape(copy), expected);

            SmartPtr<INode> kept = copy->getChild(0);
            kept->prune();
            copy = nullptr;
            for (int i = count; i < count + 5; ++i)
                kept->setAttr("a" + std::to_string(i), Attribute(kLongText));
            if (count > 0)
                kept->removeAttr("a0");
            ASSERT_EQ(kept->getAttrNum(), made + count + 5 - (count > 0 ? 1 : 0));
            for (int i = count > 0 ? 1 : 0; i < count; ++i)
                EXPECT_EQ(kept->getAttr("a" + std::to_string(i)).toString(),
                          values[i % std::size(values)].toString());
            EXPECT_EQ(kept->getAttr("a" + std::to_string(count + 4)).toString(), kLongText);
        }
    }
}

// A copy made while a reader places the nodes it makes together: the nodes made before, inside
// and after the copy each keep their own memory alive, however many the reader said it would
// make, and whichever goes first.
TEST(NodeCopy, ACopyMadeWhileNodesArePlacedTogetherLeavesEveryNodeItsMemory) {
    const SmartPtr<INode> source = builtTree();
    const std::string copied = shape(source);
    for (size_t announced : {size_t(1), size_t(4), size_t(100)}) {
        for (bool copyFirst : {false, true}) {
            SCOPED_TRACE(std::to_string(announced) + " nodes announced" + (copyFirst ? ", copy let go first" : ""));
            SmartPtr<INode> before, copy;
            std::vector<SmartPtr<INode>> after;
            {
                INode::PlacedTogether placed(announced);
                before = new Node("before");
                before->setAttr("Name", Attribute(kLongText));
                copy = source->clone();
                for (int i = 0; i < 6; ++i) {
                    after.push_back(new Node("after" + std::to_string(i)));
                    after.back()->setAttr("Name", Attribute(kLongText));
                }
            }
            (copyFirst ? copy : before) = nullptr;
            if (copy) {
                EXPECT_EQ(shape(copy), copied);
            } else {
                EXPECT_EQ(shape(before), std::string("before Name=") + kLongText + " []");
            }
            copy = nullptr;
            before = nullptr;
            while (!after.empty()) {
                EXPECT_EQ(after.back()->getAttr("Name").toString(), kLongText);
                EXPECT_EQ(after.back()->getName(), "after" + std::to_string(after.size() - 1));
                after.pop_back();
            }
        }
    }
}

} // namespace
