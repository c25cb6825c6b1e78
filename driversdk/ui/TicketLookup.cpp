/*
 * Searches, merges and orders ticket nodes by their "name" attribute. Lookups and merging compare
 * the full name, prefix included, while the sorting helpers compare local names, so two nodes can
 * be the same to one group and different to the other. Nothing is kept between calls; only the
 * merge changes a tree, and only its target.
 */
#include "TicketLookup.h"

#include "ticket/TicketNode.h"

#include <algorithm>

namespace Qvist {

namespace {

bool hasName(const Dom::INode& node, const std::string& name) {
    return node.containsAttr("name") && node.getAttr("name").toString() == name;
}

// Reads "name" without checking for it, so callers make sure both nodes are named first.
std::string localNameOf(const Dom::INode& node) {
    return std::string(Ticket::localName(node.getAttr("name").toString()));
}

// The first direct child whose subtree holds a node that `matches`; the node itself first.
template <class Match>
SmartPtr<Dom::INode> findBelow(const SmartPtr<Dom::INode>& node, const Match& matches) {
    if (!node)
        return nullptr;
    if (matches(*node))
        return node;
    for (size_t i = 0; i < node->getNumChildren(); ++i) {
        SmartPtr<Dom::INode> child = node->getChild(i);
        // The recursive result serves only as a yes or no. If a feature's option matches, the
        // search from the feature's parent returns the feature, not the option.
        if (findBelow(child, matches))
            return child;
    }
    return nullptr;
}

} // namespace

SmartPtr<Dom::INode> findNodeByName(SmartPtr<Dom::INode> node, const std::string& name) {
    return findBelow(node, [&](const Dom::INode& n) { return hasName(n, name); });
}

SmartPtr<Dom::INode> findElementByName(SmartPtr<Dom::INode> node, const std::string& name,
                                       const std::string& element) {
    return findBelow(node, [&](const Dom::INode& n) {
        return (element.empty() || n.getName() == element) && hasName(n, name);
    });
}

SmartPtr<Dom::INode> findNestedElementByName(SmartPtr<Dom::INode> node, const std::string& name,
                                             const std::string& element) {
    if (!node)
        return nullptr;
    // Unlike findBelow, this hands the match itself up through every level.
    if ((element.empty() || node->getName() == element) && hasName(*node, name))
        return node;
    for (size_t i = 0; i < node->getNumChildren(); ++i)
        if (SmartPtr<Dom::INode> found = findNestedElementByName(node->getChild(i), name, element))
            return found;
    return nullptr;
}

int64_t indexOfChildByName(SmartPtr<Dom::INode> parent, const std::string& name) {
    if (!parent)
        return -1;
    for (size_t i = 0; i < parent->getNumChildren(); ++i)
        if (hasName(*parent->getChild(i), name))
            return static_cast<int64_t>(i);
    return -1;
}

SmartPtr<Dom::INode> findChildElement(SmartPtr<Dom::INode> parent, const std::string& element,
                                      const std::string& name) {
    if (!parent)
        return nullptr;
    for (size_t i = 0; i < parent->getNumChildren(); ++i) {
        SmartPtr<Dom::INode> child = parent->getChild(i);
        // An empty name drops the name test, so an unnamed child can match too.
        if (child->getName() == element && (name.empty() || hasName(*child, name)))
            return child;
    }
    return nullptr;
}

void mergeChildrenByName(SmartPtr<Dom::INode> target, SmartPtr<Dom::INode> source) {
    if (!target || !source)
        return;
    for (size_t i = 0; i < source->getNumChildren(); ++i) {
        SmartPtr<Dom::INode> child = source->getChild(i);
        // The target is searched afresh for each child, so of two source children with the same
        // name only the first is added.
        if (child->containsAttr("name") && indexOfChildByName(target, child->getAttr("name").toString()) >= 0)
            continue;
        target->addChild(child->clone());
    }
}

bool sameLocalName(const SmartPtr<Dom::INode>& a, const SmartPtr<Dom::INode>& b) {
    // Two unnamed nodes are not equal for lacking a name; only the identical object is.
    if (!a->containsAttr("name") || !b->containsAttr("name"))
        return a.get() == b.get();
    return localNameOf(*a) == localNameOf(*b);
}

bool lessLocalName(const SmartPtr<Dom::INode>& a, const SmartPtr<Dom::INode>& b) {
    const bool aNamed = a->containsAttr("name");
    const bool bNamed = b->containsAttr("name");
    // With a name on one side only, the named node is less; with none on either side the answer is
    // false both ways, as a sort requires of equivalent elements.
    if (!aNamed || !bNamed)
        return aNamed && !bNamed;
    return localNameOf(*a) < localNameOf(*b);
}

// Afterwards nodes with equal local names are neighbours, in their former order, so sameLocalName
// on adjacent entries finds duplicates.
void sortByLocalName(std::vector<SmartPtr<Dom::INode>>& nodes) {
    std::stable_sort(nodes.begin(), nodes.end(), lessLocalName);
}

} // namespace Qvist
