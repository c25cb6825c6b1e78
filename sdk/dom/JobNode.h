// The job's scope node, element "Job": the top of a job's scope chain.
#pragma once
#include "dom/ScopeNode.h"

namespace Qvist::Dom {

class IJobNode {
public:
    virtual ~IJobNode() = default;
};

// Its clone is a plain "Job" element: the node's own cloning, without bag or scope parent.
class JobNode : public ScopeNode, public IJobNode {
public:
    static const std::string cTypeName;

private:
    friend class NodeFactory;
    explicit JobNode(unsigned int type) : ScopeNode(type, &cTypeName) {}
};

} // namespace Qvist::Dom
