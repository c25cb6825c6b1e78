// The archive processor through which a page element cache gets its held page back: it keeps
// the rebuilt page tree the reader delivers and ignores every other event.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "services/OPAProcessor.h"

#include <utility>

namespace Qvist {

class PageElementCacheOPAProc : public Services::OPAProcessor {
public:
    ~PageElementCacheOPAProc() override = default;
    // Replaces any page kept before.
    void sendNode(SmartPtr<Dom::INode> node) override { node_ = std::move(node); }
    SmartPtr<Dom::INode> getNode() const { return node_; }

private:
    SmartPtr<Dom::INode> node_;
};

} // namespace Qvist
