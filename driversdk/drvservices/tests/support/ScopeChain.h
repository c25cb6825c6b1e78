// A job's scope chain as the writers and subfilters see it: a page under a document under a
// job, each made through the node factory.
#pragma once
#include "dom/DocumentNode.h"
#include "dom/FixedPage.h"
#include "dom/JobNode.h"
#include "dom/NodeFactory.h"

namespace DrvTesting {

template <class T> Qvist::SmartPtr<T> makeNode(const char* name) {
    return Qvist::SmartPtr<T>(Qvist::Dom::NodeFactory::getInstance()->createNodeInstance(name));
}

struct ScopeChain {
    Qvist::SmartPtr<Qvist::Dom::JobNode> job = makeNode<Qvist::Dom::JobNode>("Job");
    Qvist::SmartPtr<Qvist::Dom::DocumentNode> document = makeNode<Qvist::Dom::DocumentNode>("Document");
    Qvist::SmartPtr<Qvist::Dom::FixedPage> page = makeNode<Qvist::Dom::FixedPage>("FixedPage");
    ScopeChain() {
        document->setScopeParent(job);
        page->setScopeParent(document);
    }
};

} // namespace DrvTesting
