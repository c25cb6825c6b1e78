// The key under which page content names a resource, and the node that defines it.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"

#include <string>

namespace Qvist {

class ResourceReference : public RefCount {
public:
    ResourceReference() = default;
    ResourceReference(const std::string& name, SmartPtr<Dom::INode> node) : node_(node), name_(name) {}
    ~ResourceReference() override;

    const std::string& getName() const { return name_; }
    SmartPtr<Dom::INode> getResourceNode() { return node_; }
    // "[RESOURCE: XKEY = " followed by the name and "]".
    std::string toString() const;

private:
    SmartPtr<Dom::INode> node_;
    std::string name_;
};

} // namespace Qvist
