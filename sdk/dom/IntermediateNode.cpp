/*
 * Filters tree navigation by the node's personality before it reaches the links in INode. The
 * blocking class answers null, or false for hasChildNodes, unless the personality is the default;
 * the non-blocking one filters only under PERSONALITY_PAGE_ELEMENTS.
 */
#include "dom/IntermediateNode.h"

namespace Qvist::Dom {

SmartPtr<INode> IntermediateNode::getParent() {
    return personality() != PERSONALITY_DEFAULT ? SmartPtr<INode>() : INode::getParent();
}
SmartPtr<INode> IntermediateNode::getSibling() {
    return personality() != PERSONALITY_DEFAULT ? SmartPtr<INode>() : INode::getSibling();
}
SmartPtr<INode> IntermediateNode::getFirstChild() const {
    return personality() != PERSONALITY_DEFAULT ? SmartPtr<INode>() : INode::getFirstChild();
}
bool IntermediateNode::hasChildNodes() const {
    return personality() != PERSONALITY_DEFAULT ? false : INode::hasChildNodes();
}

SmartPtr<INode> IntermediateNodeNonBlocking::firstPageElementFrom(INode* candidate) {
    SmartPtr<INode> node(candidate);
    // The step is the virtual getSibling, so a skipped node's own personality counts: one that
    // hides its sibling ends the search with null.
    while (node && !(node->getTypeMask() & PageElementMask))
        node = node->getSibling();
    return node;
}

SmartPtr<INode> IntermediateNodeNonBlocking::getParent() {
    if (personality() != PERSONALITY_PAGE_ELEMENTS)
        return INode::getParent();
    INode* parent = parentLink();
    // The parent is tested, not searched past: one outside the mask gives null even if a page
    // element lies higher up.
    return parent && (parent->getTypeMask() & PageElementMask) ? SmartPtr<INode>(parent) : SmartPtr<INode>();
}

SmartPtr<INode> IntermediateNodeNonBlocking::getSibling() {
    if (personality() != PERSONALITY_PAGE_ELEMENTS)
        return INode::getSibling();
    return firstPageElementFrom(siblingLink());
}

SmartPtr<INode> IntermediateNodeNonBlocking::getFirstChild() const {
    if (personality() != PERSONALITY_PAGE_ELEMENTS)
        return INode::getFirstChild();
    return firstPageElementFrom(firstChildLink());
}

} // namespace Qvist::Dom
