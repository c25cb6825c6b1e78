#include "pipeline/Controller.h"

#include "core/SharedLibrary.h"
#include "pipeline/SubfilterCore.h"
#include "services/logger/NullLogger.h"

#include <utility>

namespace Qvist {
namespace {

constexpr unsigned kFixedPageType = 4;
constexpr unsigned kJobType = 14;
constexpr unsigned kDocumentType = 15;

template <class T> SmartPtr<T> as(const SmartPtr<Dom::INode>& node) {
    return SmartPtr<T>(dynamic_cast<T*>(node.get()));
}

bool inPreSplit(SubfilterValidNodeType t) {
    return t == PRE_SPLIT || t == BOTH_PAGE;
}
bool inPerPage(SubfilterValidNodeType t) {
    return t == PER_PAGE || t == BOTH_PAGE;
}

} // namespace

Controller::Controller(bool threaded) : logger(new Services::NullLogger), threaded(threaded) {
    nodeStack.reserve(1024);
}

Controller::~Controller() {
    clearPipeline();
    nodeStack.clear();
    currentCache = nullptr;
    job = nullptr;
    document = nullptr;
    inputPage = nullptr;
    outputPage = nullptr;
    libraries.clear();
    logger = nullptr;
}

void Controller::setLogger(SmartPtr<Services::Logger> newLogger) {
    logger = std::move(newLogger);
}

void Controller::keepLibrary(SmartPtr<Util::SharedLibrary> library) {
    libraries.push_back(std::move(library));
}

void Controller::startNode(SmartPtr<Dom::INode> node) {
    if (!node)
        return;
    const unsigned type = node->getType();
    bool taken = false;
    if (droppedDepth_ == 0) {
        if (type == kJobType) {
            if (SmartPtr<Dom::JobNode> j = as<Dom::JobNode>(node)) {
                job = j;
                document = nullptr;
                nodeStack.clear();
                setJobEvents(JOB_START);
                taken = true;
            }
        } else if (type == kDocumentType) {
            if (SmartPtr<Dom::DocumentNode> d = as<Dom::DocumentNode>(node); d && job) {
                document = d;
                document->setScopeParent(SmartPtr<Dom::ScopeNode>(job.get()));
                setJobEvents(DOCUMENT_START);
                taken = true;
            }
        } else if (type == kFixedPageType) {
            if (SmartPtr<Dom::FixedPage> p = as<Dom::FixedPage>(node); p && job && document) {
                inputPage = p;
                inputPage->setScopeParent(SmartPtr<Dom::ScopeNode>(document.get()));
                setJobEvents(PAGE_START);
                taken = true;
            }
        } else if (job && document && inputPage && !nodeStack.empty()) {
            nodeStack.back()->addChild(node);
            taken = true;
        }
    }
    if (taken)
        nodeStack.push_back(node);
    else
        ++droppedDepth_; // closed by its own endNode, with everything opened inside it
}

void Controller::endNode() {
    if (droppedDepth_ > 0) {
        --droppedDepth_;
        return;
    }
    if (nodeStack.empty())
        return;
    SmartPtr<Dom::INode> node = std::move(nodeStack.back());
    nodeStack.pop_back();
    switch (node->getType()) {
    case kFixedPageType:
        if (inputPage && document && job) {
            SmartPtr<Dom::INode> j(job.get()), d(document.get()), p(inputPage.get());
            addPageNode(j);
            addPageNode(d);
            addPageNode(p);
            setJobEvents(PAGE_END);
            processPage(currentCache);
            currentCache = nullptr;
        }
        break;
    case kJobType:
        if (job) {
            setJobEvents(JOB_END);
            SmartPtr<Dom::INode> j(job.get());
            addPageNode(j);
            processPage(currentCache);
            inputPage = nullptr;
            document = nullptr;
        }
        break;
    case kDocumentType:
        if (document) {
            setJobEvents(DOCUMENT_END);
            SmartPtr<Dom::INode> d(document.get());
            addPageNode(d);
            processPage(currentCache);
        }
        break;
    default:
        break;
    }
}

void Controller::addPageNode(SmartPtr<Dom::INode>& node) {
    if (!currentCache)
        currentCache = new PageElementCache;
    if (job && node.get() == static_cast<Dom::INode*>(job.get()) &&
        currentCache->getJob().get() != node.get())
        currentCache->addPageElement(node);
    else if (document && node.get() == static_cast<Dom::INode*>(document.get()) &&
             currentCache->getDocument().get() != node.get())
        currentCache->addPageElement(node);
    else
        currentCache->addPageElementTree(node);
}

void Controller::processPage(SmartPtr<PageElementCache> cache) {
    cache->setEventMask(eventMask);
    PageList pages{cache};
    doApplyPageFilters(pages, preSplitStage);
    const size_t n = pages.size();
    if (n > 1)
        threaded = false;
    // Only the first document end after each document start survives.
    bool seen = false;
    for (const SmartPtr<PageElementCache>& c : pages) {
        if (c->getEventMask() & DOCUMENT_END) {
            if (seen)
                c->setEventMask(c->getEventMask() & ~DOCUMENT_END);
            else
                seen = true;
        }
        if (c->getEventMask() & DOCUMENT_START)
            seen = false;
    }
    for (size_t i = 0; i < n; ++i) {
        PageList one{pages.front()};
        pages.pop_front();
        one.front()->inflate();
        doApplyPageFilters(one, perPageStage);
        writePages(one);
    }
    if (!threaded)
        inputPage = nullptr;
    rstJobEvents();
}

void Controller::processPageList(PageList pages) {
    doApplyPageFilters(pages, perPageStage);
    writePages(pages);
}

// The writer thread is not part of this controller: pages are written on the caller's thread.
void Controller::writePages(PageList& pages) {
    doWritePage(pages, writerFilters);
}

void Controller::doApplyPageFilters(PageList& pages, std::vector<SmartPtr<SubfilterCore>>& stage) {
    if (stage.empty())
        return;
    stage.front()->getInputBuffer().splice(stage.front()->getInputBuffer().end(), pages);
    for (size_t i = 0; i < stage.size(); ++i) {
        SubfilterCore& filter = *stage[i];
        PageList& input = filter.getInputBuffer();
        if (input.empty() && eventMask == 0)
            return;
        while (!input.empty()) {
            SmartPtr<PageElementCache> front = input.front();
            if (SmartPtr<Dom::INode> page = front->getFixedPage()) {
                inputPage = as<Dom::FixedPage>(page);
                if (filter.getUsingWorkBuffer())
                    filter.getWorkBuffer().push_back(front);
            }
            filter.processPage(front);
            input.pop_front();
        }
        if (i + 1 < stage.size())
            filter.getOutputBuffer().swap(stage[i + 1]->getInputBuffer());
    }
    pages.swap(stage.back()->getOutputBuffer());
}

void Controller::writeTree(SubfilterCore& writer, const SmartPtr<Dom::INode>& page) {
    writer.startNode(page);
    SmartPtr<Dom::INode> n = page->getFirstChild();
    if (!n) {
        writer.endNode(page);
        return;
    }
    for (;;) {
        writer.startNode(n);
        if (n->hasChildNodes()) {
            n = n->getFirstChild();
            continue;
        }
        // Close what is done, climbing back; the walk ends once it is back at the page.
        for (;;) {
            writer.endNode(n);
            if (n.get() == page.get())
                return;
            if (SmartPtr<Dom::INode> next = n->getSibling()) {
                n = next;
                break;
            }
            n = n->getParent();
        }
    }
}

void Controller::doWritePage(PageList& pages, std::vector<SmartPtr<SubfilterCore>>& writers) {
    if (pages.empty())
        return;
    outputPage = nullptr;
    for (const SmartPtr<SubfilterCore>& w : writers) {
        if (!(w->stateBits & SubfilterCore::JOB_STARTED)) {
            w->stateBits |= SubfilterCore::JOB_STARTED;
            w->startJob();
        }
        if (!(w->stateBits & SubfilterCore::DOCUMENT_STARTED) && !isJobEventSet(JOB_END)) {
            w->stateBits |= SubfilterCore::DOCUMENT_STARTED;
            w->startDocument();
            w->stateBits &= ~SubfilterCore::DOCUMENT_ENDED;
        }
    }
    unsigned seen = 0;
    while (!pages.empty()) {
        SmartPtr<PageElementCache> c = pages.front();
        seen |= c->getEventMask();
        if (SmartPtr<Dom::INode> page = c->getFixedPage()) {
            for (const SmartPtr<SubfilterCore>& w : writers) {
                outputPage = as<Dom::FixedPage>(page);
                if (SmartPtr<Dom::DocumentNode> d = as<Dom::DocumentNode>(c->getDocument()))
                    d->setScopeParent(SmartPtr<Dom::ScopeNode>(w->getJob().get()));
                w->stateBits |= SubfilterCore::IN_START_PAGE;
                w->startPage();
                w->stateBits &= ~SubfilterCore::IN_START_PAGE;
                writeTree(*w, page);
                w->stateBits |= SubfilterCore::IN_END_PAGE;
                w->endPage();
                w->stateBits &= ~SubfilterCore::IN_END_PAGE;
                outputPage = nullptr;
            }
        }
        pages.pop_front();
    }
    for (const SmartPtr<SubfilterCore>& w : writers) {
        auto endDocument = [&] {
            w->stateBits |= SubfilterCore::DOCUMENT_ENDED;
            w->endDocument();
            w->stateBits &= ~SubfilterCore::DOCUMENT_STARTED;
        };
        if ((seen & DOCUMENT_END) && !(w->stateBits & SubfilterCore::DOCUMENT_ENDED))
            endDocument();
        if ((seen & JOB_END) && !(w->stateBits & SubfilterCore::JOB_ENDED)) {
            if (!(w->stateBits & SubfilterCore::DOCUMENT_ENDED))
                endDocument();
            w->stateBits |= SubfilterCore::JOB_ENDED;
            w->endJob();
        }
    }
    if (seen & (DOCUMENT_END | JOB_END)) {
        inputPage = nullptr;
        document = nullptr;
    }
}

void Controller::copyController(SmartPtr<Controller> other) {
    logger = other->logger;
    nodeStack = other->nodeStack;
    droppedDepth_ = other->droppedDepth_;
    eventMask = other->eventMask;
    libraries = other->libraries;
    allFilters = other->allFilters;
    preSplitStage = other->preSplitStage;
    perPageStage = other->perPageStage;
    writerFilters = other->writerFilters;
    job = other->job;
    document = other->document;
    inputPage = other->inputPage;
    outputPage = other->outputPage;
    for (auto it = writerFilters.rbegin(); it != writerFilters.rend(); ++it)
        (*it)->setController(this);
    for (auto it = allFilters.rbegin(); it != allFilters.rend(); ++it)
        (*it)->setController(this);
}

void Controller::appendFilter(SmartPtr<SubfilterCore> filter) {
    if (!filter)
        return;
    filter->setController(this);
    const SubfilterValidNodeType type = filter->getValidNodeType();
    SmartPtr<Dom::JobNode> parent = job;
    if (type == WRITER) {
        if (!perPageStage.empty())
            parent = perPageStage.back()->getJob();
        else if (!preSplitStage.empty())
            parent = preSplitStage.back()->getJob();
    } else if (!allFilters.empty()) {
        parent = allFilters.back()->getJob();
    }
    filter->setParentJobNode(parent);
    allFilters.push_back(filter);
    if (inPreSplit(type))
        preSplitStage.push_back(filter);
    if (inPerPage(type))
        perPageStage.push_back(filter);
    if (type == WRITER)
        writerFilters.push_back(filter);
}

void Controller::clearPipeline() {
    preSplitStage.clear();
    perPageStage.clear();
    allFilters.clear();
    writerFilters.clear();
}

} // namespace Qvist
