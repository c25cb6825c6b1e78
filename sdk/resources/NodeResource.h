// A resource that is a whole node tree, stored as compact XML.
#pragma once
#include "dom/INode.h"
#include "resources/Resource.h"

namespace Qvist {

class NodeResource : public Resource {
public:
    NodeResource(const std::string& id, SmartPtr<Dom::INode> tree);
    // The tree read from XML, without text nodes; XML that does not parse leaves it null.
    NodeResource(const std::string& id, SmartPtr<BackingStore> xml);
    ~NodeResource() override;

    // A new stream on each call, holding the tree written without indentation.
    SmartPtr<BackingStore> getData() override;
    SmartPtr<Dom::INode> getXMLRepr() override { return tree_; }

private:
    SmartPtr<Dom::INode> tree_;
};

} // namespace Qvist
