// Copies of trees: a copy's nodes are made together and live as long as any of them is held,
// whatever happens to the source and to the rest of the copy.
#include "core/Exceptions.h"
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

} // namespace
