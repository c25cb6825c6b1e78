/*
 * Checks the node tree through its public calls: attribute tables, child lists, cloning, the
 * personalities that change what navigation sees, and the page cache that follows a cached parent.
 * Small helpers build elements, join the names of a node's children into one string and walk the
 * sibling chain. Child order and the parent and sibling links can go wrong separately, so several
 * tests compare the joined names first and then run the chain check. The cache tests change the
 * tree and only then read the cache's lists, because the tree itself has to report what came and
 * went.
 */
#include "core/Exceptions.h"
#include "dom/IntermediateNode.h"
#include "dom/Node.h"
#include "dom/NodeFactory.h"
#include "pipeline/PageElementCache.h"
#include "dom/TextNode.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::Dom;

namespace {

SmartPtr<INode> element(const std::string& name) {
    return new Node(name);
}

// Every child's parent is the node and the sibling chain follows the child list.
void expectChained(INode& parent) {
    // With no children the loop body never runs, so an empty parent passes.
    size_t n = parent.getNumChildren();
    for (size_t i = 0; i < n; ++i) {
        SmartPtr<INode> child = parent.getChild(i);
        // Compares addresses, not names, so a link to a like-named node fails. EXPECT lets the
        // walk go on and report further broken links with their index.
        EXPECT_EQ(child->getParent().get(), &parent) << i;
        SmartPtr<INode> next = child->getSibling();
        if (i + 1 < n)
            EXPECT_EQ(next.get(), parent.getChild(i + 1).get()) << i;
        else
            EXPECT_TRUE(next.isNull()) << i;
    }
}

// Joins without a separator, so callers pick names whose concatenation is unambiguous: children a,
// b, c give "abc".
std::string names(INode& parent) {
    std::string out;
    for (size_t i = 0; i < parent.getNumChildren(); ++i)
        out += parent.getChild(i)->getName();
    return out;
}

} // namespace

TEST(DomNode, AttributesKeepFirstInsertionOrderAndMissingOnesThrowTheirName) {
    Node n("e");
    // Asked before any attribute exists: an empty name must not match some initial lookup state.
    EXPECT_FALSE(n.containsAttr(""));
    try {
        // FAIL is reached only if the call returns. The try block is used instead of EXPECT_THROW
        // because the message has to be checked too.
        n.getAttr("width");
        FAIL();
    } catch (const AttributeException& e) {
        EXPECT_EQ(e.msg(), "width");
    }
    n.setAttr("a", Attribute("1"));
    n.setAttr("b", Attribute("2"));
    n.setAttr("c", Attribute("3"));
    // Setting "a" again replaces the value in slot 0 and adds no entry, so the count stays 3 and
    // the order stays a, b, c.
    n.setAttr("a", Attribute("4"));
    ASSERT_EQ(n.getAttrNum(), 3);
    EXPECT_EQ(n.getAttrName(0), "a");
    EXPECT_EQ(n.getAttr(0).toString(), "4");
    // Looking "b" up first matters: it makes "b" the last name found, which the check after the
    // removal relies on.
    EXPECT_TRUE(n.containsAttr("b"));
    EXPECT_EQ(n.getAttr("b").toString(), "2");
    // Closes the gap: "c" moves from index 2 to index 1.
    n.removeAttr("b");
    EXPECT_FALSE(n.containsAttr("b")); // the memo is forgotten with the attribute
    ASSERT_EQ(n.getAttrNum(), 2);
    EXPECT_EQ(n.getAttrName(1), "c");
    // Removing a name that is not there is a quiet no-op, whereas reading one raises.
    n.removeAttr("absent");
    EXPECT_EQ(n.getAttrNum(), 2);
}

TEST(DomNode, TextNodesHaveNoAttributes) {
    TextNode t("data");
    EXPECT_EQ(t.getName(), "TEXT");
    EXPECT_EQ(t.getType(), 1u);
    EXPECT_EQ(t.getAttrNum(), 0);
    // Reading by index on a text node gives an attribute that converts to 0, while an element
    // raises out_of_range for a bad index. Reading by name raises on both.
    EXPECT_EQ(t.getAttr(0).toInt(), 0);
    EXPECT_FALSE(t.containsAttr("x"));
    try {
        t.setAttr("x", Attribute("1"));
        FAIL();
    } catch (const AttributeException& e) {
        EXPECT_EQ(e.msg(), "Text Nodes dont have Attributes");
    }
    EXPECT_THROW(t.getAttr("x"), AttributeException);
}

TEST(DomNode, ChildOperationsKeepParentAndSiblingLinks) {
    SmartPtr<INode> p = element("p");
    p->addChild(element("a"));
    p->addChild(element("c"));
    // Inserts before the child now at index 1: "ac" becomes "abc".
    p->addChild(element("b"), 1);
    p->addChild(element("d"), 3); // the count appends
    EXPECT_EQ(names(*p), "abcd");
    expectChained(*p);
    try {
        // With four children, 4 would still append, so 5 is the first index refused. The list must
        // come out of the failed call unchanged.
        p->addChild(element("x"), 5);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.name(), "INodeException");
        EXPECT_EQ(e.msg(), "Index out of bounds");
    }
    EXPECT_EQ(names(*p), "abcd");
    // Takes off "d", the last child. "c" becomes the last one and must lose its sibling link, or
    // the chain would lead to a node outside the list.
    p->removeChild(3);
    EXPECT_TRUE(p->getChild(2)->getSibling().isNull());
    p->removeChild(0);
    EXPECT_EQ(names(*p), "bc");
    expectChained(*p);
    p->replaceChild(0, element("z"));
    EXPECT_EQ(names(*p), "zc");
    expectChained(*p);
    // The result is an index, or -1 when the name is absent, so it can't be used as a truth value:
    // a first child gives 0.
    EXPECT_EQ(p->containsChild("c"), 1);
    EXPECT_EQ(p->containsChild("q"), -1);
    EXPECT_THROW(p->getChild(2), std::out_of_range);
}

TEST(DomNode, RemovingTheOnlyChildLeavesNone) {
    SmartPtr<INode> p = element("p");
    p->addChild(element("a"));
    // The removed child is first and last at once, so the count, the first child and hasChildNodes
    // must all turn to the empty state together.
    p->removeChild(0);
    EXPECT_EQ(p->getNumChildren(), 0u);
    EXPECT_TRUE(p->getFirstChild().isNull());
    EXPECT_FALSE(p->hasChildNodes());
}

TEST(DomNode, PruneAndGraftMoveANode) {
    SmartPtr<INode> a = element("a");
    SmartPtr<INode> b = element("b");
    SmartPtr<INode> x = element("x");
    x->prune(); // no parent: nothing happens
    a->addChild(element("1"));
    a->addChild(x);
    a->addChild(element("2"));
    b->addChild(element("3"));
    // x stands between "1" and "2", so pruning it has to link "1" to "2". The local pointer keeps
    // x alive while it has no parent.
    x->prune();
    EXPECT_EQ(names(*a), "12");
    expectChained(*a);
    EXPECT_TRUE(x->getParent().isNull());
    x->graft(b);
    EXPECT_EQ(names(*b), "3x");
    expectChained(*b);
}

// Pruned together: each parent keeps its other children in order, chained, and a page's cache
// loses exactly the subtrees that left; nodes without a parent and repeated ones change nothing.
TEST(DomNode, PruneAllDetachesManyNodesAtOnceAsPruneDoesEach) {
    SmartPtr<INode> page = NodeFactory::getInstance()->createNodeInstance("FixedPage");
    SmartPtr<INode> canvas = NodeFactory::getInstance()->createNodeInstance("Canvas");
    std::vector<SmartPtr<INode>> paths;
    // The first four paths go on the page and the last two on the canvas, which joins last: p0 p1
    // p2 p3 Canvas, with p4 and p5 below it.
    for (int i = 0; i < 6; ++i) {
        paths.push_back(NodeFactory::getInstance()->createNodeInstance("Path"));
        paths.back()->setName("p" + std::to_string(i));
        (i < 4 ? page : canvas)->addChild(paths.back());
    }
    page->addChild(canvas);
    // Built after the tree is complete, so the cache has to collect the nodes already there, the
    // two paths below the canvas included: 4 + 2 = 6.
    SmartPtr<PageElementCache> cache(new PageElementCache(page));
    ASSERT_EQ(cache->getElementList(13).size(), 6u);
    SmartPtr<INode> stray = element("stray");
    // The reference is taken before the prune and read after it, so the cache must update this
    // list in place and not put another one in its stead.
    PageElementCache::ElementList& listed = cache->getElementList(13);
    // The page loses p0 and p2, the canvas loses p5. The second p2, the parentless stray and the
    // null entry must be passed over without disturbing the rest.
    INode::pruneAll({paths[0], paths[2], paths[2], paths[5], stray, nullptr});
    EXPECT_EQ(names(*page), "p1p3Canvas");
    EXPECT_EQ(names(*canvas), "p4");
    expectChained(*page);
    expectChained(*canvas);
    std::string left;
    for (const SmartPtr<INode>& n : listed)
        left += n->getName();
    EXPECT_EQ(left, "p1p3p4");
    for (int i : {0, 2, 5}) {
        EXPECT_TRUE(paths[i]->getParent().isNull()) << i;
        EXPECT_TRUE(paths[i]->getSibling().isNull()) << i;
        EXPECT_FALSE(paths[i]->isCached()) << i;
    }
    EXPECT_TRUE(paths[1]->isCached());

    // A subtree leaves the cache whole.
    INode::pruneAll({canvas});
    EXPECT_EQ(names(*page), "p1p3");
    // p4 is still the canvas's child, yet it leaves the cache along with the canvas: three listed
    // paths become two.
    EXPECT_EQ(cache->getElementList(13).size(), 2u);
    EXPECT_TRUE(cache->getElementList(3).empty());
}

TEST(DomNode, DetachedChildrenMoveInOrderWithTheirChain) {
    SmartPtr<INode> from = element("from");
    SmartPtr<INode> to = element("to");
    for (const char* n : {"a", "b", "c"})
        from->addChild(element(n));
    to->addChild(element("0"));
    auto moved = from->detachChildren();
    EXPECT_EQ(from->getNumChildren(), 0u);
    // Takes the vector by reference and empties it, so the caller is left with no second list of
    // the moved nodes.
    to->attachChildren(moved);
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(names(*to), "0abc");
    expectChained(*to);
}

// Nodes attached from a list that is no one parent's chain: copies (linked to nothing), the
// children of two parents interleaved, one parent's children in reverse. Each list joins after
// the children there, linked in its own order, whatever the links its nodes had.
TEST(DomNode, AttachedNodesAreChainedInTheOrderGivenWhateverTheirLinksBefore) {
    auto parentOf = [](const std::string& name, const std::string& children) {
        SmartPtr<INode> parent = element(name);
        for (char c : children)
            parent->addChild(element(std::string(1, c)));
        return parent;
    };
    const SmartPtr<INode> source = parentOf("source", "abc");
    struct Case {
        const char* what;
        // A function and not a ready list, because each case attaches twice and needs fresh nodes
        // for the second round.
        std::function<std::vector<SmartPtr<INode>>()> list;
        const char* joined;
    } cases[] = {
        {"copies", [&] { return source->cloneChildren(); }, "abc"},
        {"two parents' children interleaved",
         [&] {
             // The parent is a temporary that dies at the end of this statement; the detached
             // children live on in the vector.
             std::vector<SmartPtr<INode>> one = parentOf("one", "ace")->detachChildren();
             std::vector<SmartPtr<INode>> two = parentOf("two", "bdf")->detachChildren();
             std::vector<SmartPtr<INode>> mixed;
             for (size_t i = 0; i < one.size(); ++i) {
                 // Interleaves a, c, e with b, d, f. A link left from the old parent would lead
                 // from a to c, where the new chain needs a to b.
                 mixed.push_back(one[i]);
                 mixed.push_back(two[i]);
             }
             return mixed;
         },
         "abcdef"},
        {"children in reverse",
         [&] {
             std::vector<SmartPtr<INode>> list = parentOf("from", "zyx")->detachChildren();
             // Detached as z, y, x and turned round to x, y, z, so old links would run against the
             // new order.
             std::reverse(list.begin(), list.end());
             return list;
         },
         "xyz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmartPtr<INode> to = parentOf("to", "0");
        std::vector<SmartPtr<INode>> list = c.list();
        to->attachChildren(list);
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(names(*to), std::string("0") + c.joined);
        expectChained(*to);
        std::vector<SmartPtr<INode>> more = c.list();
        to->attachChildren(more);
        EXPECT_EQ(names(*to), std::string("0") + c.joined + c.joined);
        expectChained(*to);
        std::vector<SmartPtr<INode>> none;
        // An empty list must leave the last child as the end of the chain.
        to->attachChildren(none);
        expectChained(*to);
    }
}

TEST(DomNode, CloneMakesAPlainElementTreeWithTheSameAttributes) {
    SmartPtr<INode> n(new Node(7, "Glyphs"));
    n->setAttr("x", Attribute(5));
    n->setAttr("s", Attribute("t"));
    n->setNamespace("urn:x");
    n->addChild(new TextNode("hello"));
    n->addChild(element("child"));
    SmartPtr<INode> c = n->clone();
    // The source has type 7 and the clone reports 0: name, namespace and attributes are copied,
    // the type number is not.
    EXPECT_EQ(c->getType(), 0u);
    EXPECT_EQ(c->getName(), "Glyphs");
    EXPECT_EQ(c->getNamespace(), "urn:x");
    ASSERT_EQ(c->getAttrNum(), 2);
    EXPECT_EQ(c->getAttr("x").toInt(), 5);
    ASSERT_EQ(c->getNumChildren(), 2u);
    // The conversion gives null if the child is not a TextNode, so the next check proves that the
    // text child was cloned as text and not as a plain element.
    SmartPtr<TextNode> text(c->getChild(0));
    ASSERT_FALSE(text.isNull());
    EXPECT_EQ(text->getData(), "hello");
    EXPECT_TRUE(c->getParent().isNull());
    expectChained(*c);
    EXPECT_NE(c->getChild(1).get(), n->getChild(1).get());
}

TEST(DomNode, TypeMasks) {
    EXPECT_EQ(Node(14, "Job").getTypeMask(), 0x4000u);
    // The bit position wraps at 32: type 14 gives bit 14, 0x4000, and type 33 gives bit 33 - 32 =
    // 1, 0x2. A plain 32-bit shift by 33 would be undefined in C++.
    EXPECT_EQ(Node(33, "x").getTypeMask(), 0x2u);
}

TEST(DomNode, NonBlockingNavigationSeesOnlyPageElementsWithPersonalityOne) {
    SmartPtr<INode> scope(new IntermediateNodeNonBlocking(15, "Document"));
    scope->addChild(new TextNode("t"));
    scope->addChild(new IntermediateNodeNonBlocking(4, "Canvas"));
    EXPECT_EQ(scope->getFirstChild()->getName(), "TEXT");
    // From here navigation steps over the text child, so the first child changes although the
    // child list does not.
    scope->setPersonality(PERSONALITY_PAGE_ELEMENTS);
    EXPECT_EQ(scope->getFirstChild()->getName(), "Canvas");

    SmartPtr<INode> textOnly(new IntermediateNodeNonBlocking(15, "Document"));
    textOnly->addChild(new TextNode("t"));
    textOnly->setPersonality(PERSONALITY_PAGE_ELEMENTS);
    EXPECT_TRUE(textOnly->getFirstChild().isNull());
    // hasChildNodes still counts the skipped text, so a true answer does not promise that
    // getFirstChild is non-null.
    EXPECT_TRUE(textOnly->hasChildNodes());
}

TEST(DomNode, BlockingNodeHidesItsLinksWithAnyOtherPersonality) {
    SmartPtr<INode> p = element("p");
    SmartPtr<INode> brush(new IntermediateNode(2, "Brush"));
    p->addChild(brush);
    brush->addChild(element("c"));
    EXPECT_TRUE(brush->hasChildNodes());
    // Stricter than the non-blocking node: the parent is hidden too, and hasChildNodes answers
    // false.
    brush->setPersonality(PERSONALITY_PAGE_ELEMENTS);
    EXPECT_FALSE(brush->hasChildNodes());
    EXPECT_TRUE(brush->getParent().isNull());
    EXPECT_TRUE(brush->getFirstChild().isNull());
}

TEST(DomNode, DestroyingAParentClearsTheChildrensParentLinks) {
    SmartPtr<INode> child = element("c");
    {
        SmartPtr<INode> p = element("p");
        p->addChild(child);
    }
    // The child outlives its parent here, so an uncleared parent link would point at freed memory.
    // The count of 1 shows that the parent also gave back its reference.
    EXPECT_TRUE(child->getParent().isNull());
    EXPECT_EQ(child->getRefCount(), 1u);
}

namespace {

// A filed node (a canvas) under a name of its own.
SmartPtr<INode> filed(const std::string& name) {
    SmartPtr<INode> node = Dom::NodeFactory::getInstance()->createNodeInstance("Canvas");
    // Only the name changes: the node stays in the list for canvases, which is the one read by the
    // helper below.
    node->setName(name);
    return node;
}

std::string listed(PageElementCache& cache) {
    std::string out;
    for (const SmartPtr<INode>& node : cache.getElementList(3))
        out += node->getName() + " ";
    return out;
}

} // namespace

TEST(DomNode, ACachedParentTellsItsCacheOfEveryChildThatComesOrGoes) {
    SmartPtr<PageElementCache> cache(new PageElementCache);
    SmartPtr<INode> page = filed("page");
    cache->addPageElement(page);
    page->addChild(filed("a"));
    page->addChild(filed("b"), 0);
    ASSERT_EQ(names(*page), "ba");
    // "b" is first among the children but was added second. The cache lists it after "a", so it
    // does not follow the order in the tree here.
    EXPECT_EQ(listed(*cache), "page a b ");
    // Index 1 of "ba" is "a": it leaves the cache and "c" takes its place in the tree.
    page->replaceChild(1, filed("c"));
    EXPECT_EQ(listed(*cache), "page b c ");
    page->removeChild(0);
    EXPECT_EQ(listed(*cache), "page c ");
    std::vector<SmartPtr<INode>> taken = page->detachChildren();
    EXPECT_EQ(listed(*cache), "page ");
    EXPECT_FALSE(taken[0]->isCached());
    SmartPtr<INode> other = filed("other");
    cache->addPageElement(other);
    // "c" was dropped from the cache when detached and is filed again because its new parent is
    // cached.
    other->attachChildren(taken);
    EXPECT_EQ(listed(*cache), "page other c ");
    EXPECT_EQ(names(*other), "c");
}

TEST(DomNode, BadIndexesRaiseTheOutOfRangeError) {
    SmartPtr<INode> node = element("n");
    node->setAttr("x", Attribute(1));
    node->addChild(element("only"));
    EXPECT_THROW(node->getAttr(1), std::out_of_range);
    // Indexes are signed, so a negative one must be refused as well as one past the end.
    EXPECT_THROW(node->getAttr(-1), std::out_of_range);
    EXPECT_THROW(node->getAttrName(1), std::out_of_range);
    EXPECT_THROW(node->removeChild(1), std::out_of_range);
    EXPECT_THROW(node->replaceChild(1, element("new")), std::out_of_range);
    EXPECT_EQ(names(*node), "only");
    EXPECT_EQ(node->getAttrName(0), "x");
}

TEST(DomNode, TreesOfAnyDepthCloneAndDestroyWithoutRecursion) {
    const size_t depth = 100000;
    SmartPtr<INode> root = element("root");
    INode* tip = root.get();
    for (size_t i = 0; i < depth; ++i) {
        SmartPtr<INode> child = element("n");
        child->setAttr("level", Attribute(static_cast<int>(i)));
        // The parent now holds a reference to the child, which keeps the raw tip pointer valid
        // after the local pointer goes.
        tip->addChild(child);
        tip = child.get();
    }
    SmartPtr<INode> copy = root->clone();
    size_t levels = 0;
    for (SmartPtr<INode> n = copy; n->getNumChildren(); n = n->getChild(0))
        ++levels;
    EXPECT_EQ(levels, depth);
    // Frees a chain of 100001 nodes at once. A destructor that called itself for each level could
    // run out of stack here.
    root = nullptr;
    // A subtree still held elsewhere survives the destruction of its tree.
    SmartPtr<INode> middle = copy->getChild(0)->getChild(0);
    copy = nullptr;
    EXPECT_TRUE(middle->getParent().isNull());
    // The first child of the root carries level 0 and middle is one below it with level 1, so its
    // own child has level 2.
    EXPECT_EQ(middle->getChild(0)->getAttr("level").toInt(), 2);
}

TEST(DomNode, AttributeTablesGrowAndShrinkKeepingOrderValuesAndIndexes) {
    Node n("e");
    for (int i = 0; i < 40; ++i) {
        Attribute value(std::to_string(i));
        // The index equals the number in the name, so a mix-up while entries move shows in the
        // final loop.
        value.setNSIndex(static_cast<unsigned char>(i));
        n.setAttr("a" + std::to_string(i), value);
    }
    n.setAttr("a7", Attribute(70));     // replaced where it stands
    ASSERT_TRUE(n.containsAttr("a30")); // the name found last, before the entries move
    for (const char* gone : {"a0", "a20", "a39"})
        n.removeAttr(gone);
    // With a0 and a20 gone, a30 has moved from index 30 to 28. A remembered index of 30 would now
    // give a32.
    EXPECT_EQ(n.getAttr("a30").toString(), "30");
    n.setAttr("a0", Attribute("back"));
    // 40 entries, less 3 removed, plus a0 added again at the end, make 38.
    ASSERT_EQ(n.getAttrNum(), 38);
    std::vector<std::string> expected;
    for (int i = 1; i < 39; ++i)
        if (i != 20)
            expected.push_back("a" + std::to_string(i));
    expected.push_back("a0");
    for (int i = 0; i < n.getAttrNum(); ++i) {
        const std::string& name = n.getAttrName(i);
        EXPECT_EQ(name, expected[static_cast<size_t>(i)]);
        // These two were given new values that no longer match the number in their name; they are
        // checked after the loop.
        if (name == "a0" || name == "a7")
            continue;
        EXPECT_EQ(n.getAttr(i).toString(), name.substr(1));
        EXPECT_EQ(n.getAttr(i).getNSIndex(), std::stoi(name.substr(1)));
    }
    EXPECT_EQ(n.getAttr("a7").toInt(), 70);
    EXPECT_EQ(n.getAttr("a0").toString(), "back");
}

TEST(DomNode, NamesAndNamespacesCanBeChangedAndCopiedByClone) {
    SmartPtr<INode> n(new Node("e", "urn:x", "p"));
    EXPECT_EQ(n->getNamespace(), "urn:x");
    EXPECT_EQ(n->getNamespacePrefix(), "p");
    EXPECT_EQ(Node("plain").getNamespace(), "");
    EXPECT_EQ(Node("plain").getNamespacePrefix(), "");
    n->setName("renamed");
    n->setNamespacePrefix("q");
    SmartPtr<INode> c = n->clone();
    EXPECT_EQ(c->getName(), "renamed");
    EXPECT_EQ(c->getNamespace(), "urn:x");
    EXPECT_EQ(c->getNamespacePrefix(), "q");
    c->setNamespace("urn:y");
    EXPECT_EQ(n->getNamespace(), "urn:x");
}

TEST(DomNode, NodesOfNoDocumentKeepTheirNamesHoweverManyDistinctNamesThereAre) {
    // Far more names than the shared names take: the later nodes keep theirs themselves.
    std::vector<SmartPtr<INode>> nodes;
    for (int i = 0; i < 6000; ++i) {
        SmartPtr<INode> n = element("element" + std::to_string(i));
        n->setAttr("attribute" + std::to_string(i), Attribute(i));
        nodes.push_back(n);
    }
    // Steps of 599 visit eleven nodes from 0 to 5990, so early and late names are both sampled.
    for (int i = 0; i < 6000; i += 599) {
        EXPECT_EQ(nodes[i]->getName(), "element" + std::to_string(i));
        EXPECT_EQ(nodes[i]->getAttrName(0), "attribute" + std::to_string(i));
        EXPECT_EQ(nodes[i]->getAttr(0).toInt(), i);
    }
    SmartPtr<INode> copy = nodes.back()->clone();
    // With the source nodes gone, the clone must still have its names, so it can't borrow them
    // from the node it was made from.
    nodes.clear();
    EXPECT_EQ(copy->getName(), "element5999");
    EXPECT_EQ(copy->getAttr("attribute5999").toInt(), 5999);
}
