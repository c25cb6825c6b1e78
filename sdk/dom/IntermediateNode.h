// Bases of the page elements: elements whose navigation can hide what is not a page element.
#pragma once
#include "dom/Node.h"

namespace Qvist::Dom {

// With any personality but the default, a blocking node shows no links at all.
class IntermediateNode : public Node {
public:
    IntermediateNode(unsigned int type, const std::string& name) : Node(type, name) {}

    SmartPtr<INode> getParent() override;
    SmartPtr<INode> getSibling() override;
    SmartPtr<INode> getFirstChild() const override;
    bool hasChildNodes() const override;

protected:
    // A node of a class whose name is a constant of the class.
    IntermediateNode(unsigned int type, const std::string* className) : Node(type, className) {}
};

// With the page-elements personality, a non-blocking node's links pass over every node
// that is not a page element.
class IntermediateNodeNonBlocking : public Node {
public:
    IntermediateNodeNonBlocking(unsigned int type, const std::string& name) : Node(type, name) {}

    static const unsigned int PageElementMask = 0xEFF8;

    SmartPtr<INode> getParent() override;
    SmartPtr<INode> getSibling() override;
    SmartPtr<INode> getFirstChild() const override;
    bool hasChildNodes() const override { return INode::hasChildNodes(); }

protected:
    // A node of a class whose name is a constant of the class.
    IntermediateNodeNonBlocking(unsigned int type, const std::string* className) : Node(type, className) {}

private:
    static SmartPtr<INode> firstPageElementFrom(INode* candidate);
};

} // namespace Qvist::Dom
