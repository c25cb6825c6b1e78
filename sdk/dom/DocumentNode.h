// A document's scope node, element "Document", between its pages and its job.
#pragma once
#include "dom/ScopeNode.h"

namespace Qvist::Dom {

class IDocumentNode {
public:
    virtual ~IDocumentNode() = default;
};

class DocumentNode : public ScopeNode, public IDocumentNode {
public:
    static const std::string cTypeName;

protected:
    // A document node of the same type, without bag or scope parent.
    SmartPtr<INode> internalClone() const override;

private:
    friend class NodeFactory;
    explicit DocumentNode(unsigned int type) : ScopeNode(type, &cTypeName) {}
};

} // namespace Qvist::Dom
