// A print-schema fragment document kept once loaded: the first request loads it, every later
// one gets the same document, also when the load gave the empty root of a document that did not
// parse. A load that throws keeps nothing, so the next request tries again. Requests from
// several threads load at most once.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"

#include <functional>
#include <mutex>

namespace Qvist {

class SchemaCache {
public:
    using Loader = std::function<SmartPtr<Dom::INode>()>;

    SmartPtr<Dom::INode> get(const Loader& load);

    // The cache the Basic tab plug-ins of every host of the process share.
    static SchemaCache& process();

private:
    std::mutex mutex_;
    bool loaded_ = false;
    SmartPtr<Dom::INode> document_;
};

} // namespace Qvist
