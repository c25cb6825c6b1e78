// What a document node asks of the page element cache it belongs to: to be told when a
// subtree joins or leaves one of its nodes.
#pragma once
#include "core/SmartPtr.h"

namespace Qvist {

namespace Dom {
class INode;
}

class PageElementCache {
public:
    virtual ~PageElementCache() = default;
    virtual void addPageElementTree(SmartPtr<Dom::INode> node) = 0;
    virtual void removePageElementTree(SmartPtr<Dom::INode> node) = 0;
};

} // namespace Qvist
