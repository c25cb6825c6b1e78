// Finding, merging and ordering the nodes of ticket trees by their "name" attribute. All
// comparisons are exact and case-sensitive; a node without "name" has no name. Every lookup of a
// null node finds nothing.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qvist {

// The node when it carries the name, else the first direct child whose subtree (the child
// included) holds a node of that name: the child, not the deeper node.
SmartPtr<Dom::INode> findNodeByName(SmartPtr<Dom::INode> node, const std::string& name);
// The same walk, matching only elements of that element name (any, when empty).
SmartPtr<Dom::INode> findElementByName(SmartPtr<Dom::INode> node, const std::string& name,
                                       const std::string& element);
// The matching element itself, depth first in document order from the node (the node first):
// for values nested deeper than a direct child (the imageable size and area of capabilities).
SmartPtr<Dom::INode> findNestedElementByName(SmartPtr<Dom::INode> node, const std::string& name,
                                             const std::string& element = "");
// The position of the first direct child of that name; -1 when there is none.
int64_t indexOfChildByName(SmartPtr<Dom::INode> parent, const std::string& name);
// The first direct child of that element name and, unless `name` is empty, that name.
SmartPtr<Dom::INode> findChildElement(SmartPtr<Dom::INode> parent, const std::string& element,
                                      const std::string& name);
// Appends a copy of every child of the source whose name no child of the target carries yet
// (children copied earlier count); unnamed children are always copied.
void mergeChildrenByName(SmartPtr<Dom::INode> target, SmartPtr<Dom::INode> source);

// Named nodes are the same when their local names are, an unnamed node only to itself.
bool sameLocalName(const SmartPtr<Dom::INode>& a, const SmartPtr<Dom::INode>& b);
// Named nodes in the byte order of their local names, before every unnamed node; unnamed nodes
// are all equivalent, so a stable sort keeps them in their order.
bool lessLocalName(const SmartPtr<Dom::INode>& a, const SmartPtr<Dom::INode>& b);
// The stable sort by lessLocalName.
void sortByLocalName(std::vector<SmartPtr<Dom::INode>>& nodes);

} // namespace Qvist
