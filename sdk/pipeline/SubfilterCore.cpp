#include "pipeline/SubfilterCore.h"

#include "dom/FixedPage.h"
#include "dom/NodeCast.h"
#include "dom/NodeFactory.h"
#include "pipeline/Controller.h"

#include <iterator>

namespace Qvist {
namespace {

SmartPtr<PageElementCache> marker(unsigned events) {
    SmartPtr<PageElementCache> cache(new PageElementCache);
    cache->setEventMask(events);
    return cache;
}

} // namespace

SubfilterCore::SubfilterCore(std::string name, SubfilterValidNodeType type, SmartPtr<Controller> controller)
    : name(std::move(name)), controller(std::move(controller)), validNodeType(type),
      job(Dom::NodeFactory::getInstance()->createNodeInstance(Dom::JobNode::cTypeName)) {}

SubfilterCore::SubfilterCore(const SubfilterCore& other) : RefCount(), validNodeType(other.validNodeType) {}

SubfilterCore& SubfilterCore::operator=(const SubfilterCore&) {
    return *this;
}

SubfilterCore::~SubfilterCore() = default;

void SubfilterCore::endJob() {
    outputPage(marker(Controller::JOB_END));
}

void SubfilterCore::endDocument() {
    outputPage(marker(Controller::DOCUMENT_END));
}

void SubfilterCore::setController(SmartPtr<Controller> newController) {
    controller = std::move(newController);
}

void SubfilterCore::applyFilter(SmartPtr<PageElementCache> cache) {
    outputPage(cache);
}

void SubfilterCore::setUsingWorkBuffer(bool use) {
    if (use != usingWorkBuffer)
        buffers.work.clear();
    usingWorkBuffer = use;
}

Property SubfilterCore::getJob(const std::string& name) const {
    return job->getProperty(name);
}

SmartPtr<Dom::DocumentNode> SubfilterCore::getDocument() const {
    return controller ? controller->getDocument() : nullptr;
}

Property SubfilterCore::getDocument(const std::string& name) const {
    SmartPtr<Dom::DocumentNode> document = getDocument();
    if (!document)
        return Property();
    // A writer reads the document's own settings and then its own job scope's, as if the
    // document were chained under that scope, without changing the document's link: on the
    // writer thread the pipeline thread's filters use it.
    if (validNodeType == WRITER && !document->hasProperty(name, false))
        return job->getProperty(name);
    return document->getProperty(name);
}

SmartPtr<Dom::FixedPage> SubfilterCore::getPage() const {
    return controller ? controller->getPage() : nullptr;
}

void SubfilterCore::setParentJobNode(SmartPtr<Dom::JobNode> parent) {
    job->setScopeParent(SmartPtr<Dom::ScopeNode>(parent.get()));
}

void SubfilterCore::outputPage(SmartPtr<PageElementCache> cache) {
    // A page made on its first read is made under its scope parent, and is not made here.
    const bool deferredPage = cache->isPageDeferred();
    SmartPtr<Dom::INode> pageNode = deferredPage ? nullptr : cache->getFixedPage();
    if (pageNode || deferredPage) {
        Dom::ScopeNode* page = pageNode ? Dom::nodeAs<Dom::ScopeNode, Dom::FixedPage>(pageNode.get()) : nullptr;
        SmartPtr<Dom::DocumentNode> document = getDocument();
        if (page && !page->getScopeParent() && document)
            page->setScopeParent(SmartPtr<Dom::ScopeNode>(document.get()));
        if (!cache->getJob()) {
            SmartPtr<Dom::INode> ownJob(job.get());
            cache->addPageElement(ownJob);
        }
        if (!cache->getDocument() && document) {
            SmartPtr<Dom::INode> node(document.get());
            cache->addPageElement(node);
        }
    }
    buffers.output.push_back(cache);
}

void SubfilterCore::documentEnds() {
    if (SmartPtr<Dom::DocumentNode> document = getDocument())
        document->setScopeParent(SmartPtr<Dom::ScopeNode>(controller->getJob().get()));
}

// Of the caches this call emitted, the first keeps the start events, the later ones the page
// events, and the last also gets the incoming end events.
void SubfilterCore::relabel(PageList::iterator firstEmitted, unsigned e) {
    if (firstEmitted == buffers.output.end())
        return;
    unsigned first = e & ~0x30u, rest = e & ~0x33u;
    if (!buffers.work.empty()) {
        first = buffers.work.front()->getEventMask() & ~0x30u;
        rest = buffers.work.back()->getEventMask() & ~0x33u;
    }
    for (auto it = firstEmitted; it != buffers.output.end(); ++it)
        (*it)->setEventMask(it == firstEmitted ? first : rest);
    buffers.output.back()->mergeEventMask(e & ~0x03u);
}

void SubfilterCore::processPage(SmartPtr<PageElementCache> cache) {
    if (!(stateBits & JOB_STARTED)) {
        stateBits |= JOB_STARTED;
        startJob();
    }
    const unsigned e = cache->getEventMask();
    // The caches emitted by this call are those behind the ones the output already holds.
    const size_t before = buffers.output.size();
    auto emittedFrom = [&] { return std::next(buffers.output.begin(), static_cast<std::ptrdiff_t>(before)); };
    if (enabled_) {
        if ((!(stateBits & DOCUMENT_STARTED) || (e & Controller::DOCUMENT_START)) &&
            !(e & Controller::JOB_END)) {
            if (SmartPtr<Dom::DocumentNode> document = getDocument())
                document->setScopeParent(SmartPtr<Dom::ScopeNode>(job.get()));
            stateBits |= DOCUMENT_STARTED;
            startDocument();
            stateBits &= ~DOCUMENT_ENDED;
        }
        if (cache->getFixedPage()) {
            stateBits |= IN_START_PAGE;
            startPage();
            stateBits &= ~IN_START_PAGE;
            applyFilter(cache);
            stateBits |= IN_END_PAGE;
            endPage();
            stateBits &= ~IN_END_PAGE;
        }
        if ((stateBits & DOCUMENT_STARTED) && !(stateBits & DOCUMENT_ENDED) &&
            (e & Controller::DOCUMENT_END)) {
            stateBits |= DOCUMENT_ENDED;
            endDocument();
            stateBits &= ~DOCUMENT_STARTED;
            documentEnds();
        }
        relabel(emittedFrom(), e);
    } else {
        if (usingWorkBuffer)
            buffers.work.clear();
        outputPage(cache);
    }
    // The job end is that of the incoming cache, whatever relabelling did to it.
    if ((stateBits & JOB_STARTED) && !(stateBits & JOB_ENDED) && (e & Controller::JOB_END)) {
        if (enabled_ && !(stateBits & DOCUMENT_ENDED)) {
            stateBits |= DOCUMENT_ENDED;
            endDocument();
            documentEnds();
        }
        stateBits |= JOB_ENDED;
        endJob();
    }
}

} // namespace Qvist
