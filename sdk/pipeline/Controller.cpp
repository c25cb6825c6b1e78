#include "pipeline/Controller.h"

#include "core/Exceptions.h"
#include "core/File.h"
#include "core/OutputStream.h"
#include "core/SharedLibrary.h"
#include "core/TextConv.h"
#include "pipeline/ControllerWriterThread.h"
#include "pipeline/SubfilterCore.h"
#include "pipeline/SubfilterSorter.h"
#include "pipeline/WriterProgress.h"
#include "services/logger/NullLogger.h"

#include "qvplatform/Text.h"

#include <windows.h>

#include <algorithm>
#include <exception>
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

using RegisterSubfilterFn = void (*)(SmartPtr<Controller>, std::vector<SmartPtr<SubfilterCore>>&);
using RegisterWriterFilterFn = void (*)(SmartPtr<Controller>, SmartPtr<OutputStream>,
                                        SmartPtr<SubfilterCore>&);

// A driver prefix names files, never folders or patterns: letters, digits and "_" only.
bool isPlainPrefix(const std::wstring& prefix) {
    return !prefix.empty() && std::all_of(prefix.begin(), prefix.end(), [](wchar_t c) {
        return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_';
    });
}

// The regular files directly in `folder` that match the pattern, in name order.
std::vector<File> libraryFiles(const File& folder, const std::wstring& pattern) {
    std::vector<File> files;
    for (const File& name : File::getFilesInDir(folder, pattern)) {
        File path = folder / name;
        if (path.exists() && !path.isFolder())
            files.push_back(path);
    }
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) {
        const std::wstring x = a.name(), y = b.name();
        const std::wstring fx = QvPlatform::foldCase(x), fy = QvPlatform::foldCase(y);
        return fx != fy ? fx < fy : x < y;
    });
    return files;
}

// Takes the last occurrence of `filter` out; false when there is none.
bool eraseLast(std::vector<SmartPtr<SubfilterCore>>& filters, const SmartPtr<SubfilterCore>& filter) {
    auto it = std::find(filters.rbegin(), filters.rend(), filter);
    if (it == filters.rend())
        return false;
    filters.erase(std::next(it).base());
    return true;
}

uint32_t eventsOf(const PageList& pages) {
    uint32_t events = 0;
    for (const SmartPtr<PageElementCache>& c : pages)
        events |= c->getEventMask();
    return events;
}

} // namespace

Controller::Controller(bool threaded) : logger(new Services::NullLogger), threaded(threaded) {
    nodeStack.reserve(1024);
}

Controller::~Controller() {
    try {
        clearPipeline();
    } catch (...) {
        // A writer's error that no job end raised: nobody is left to hear it.
    }
    nodeStack.clear();
    currentCache = nullptr;
    job = nullptr;
    document = nullptr;
    inputPage = nullptr;
    outputPage = nullptr;
    outputDocument = nullptr;
    lockedWriters.clear();
    // The writer thread goes before the libraries: a thread still inside a writer runs a
    // library's code, so its end is awaited first.
    writerThread = nullptr;
    libraries.clear();
    logger = nullptr;
}

SmartPtr<Dom::DocumentNode> Controller::getDocument() const {
    return isWritingThread() ? outputDocument : document;
}

SmartPtr<Dom::FixedPage> Controller::getPage() const {
    return isWritingThread() ? outputPage : nullptr;
}

bool Controller::isWritingThread() const {
    return writingThread.load() == GetCurrentThreadId();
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
            // Everything handed over is written first, then the job end, so the job end has been
            // written when this returns.
            shutdownWriterThread(false);
            setJobEvents(JOB_END);
            SmartPtr<Dom::INode> j(job.get());
            addPageNode(j);
            processPage(currentCache);
            currentCache = nullptr;
            shutdownWriterThread(false);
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
            // A cache that went down the road is never filled again: the writer thread may
            // still hold it, and the next page's cache holds the next page's document.
            currentCache = nullptr;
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
    if (n > 1) {
        threaded = false;
        shutdownWriterThread(true);
    }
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

void Controller::writePages(PageList& pages) {
    const uint32_t events = eventsOf(pages);
    if (threaded)
        getPageWriterThread()->doWork(pages);
    else
        doWritePage(pages, writerFilters);
    // Once a document or job end is on its way, no document is open on the intake side.
    if (events & (DOCUMENT_END | JOB_END)) {
        inputPage = nullptr;
        document = nullptr;
    }
}

SmartPtr<ControllerWriterThread> Controller::getPageWriterThread() {
    if (!writerThread)
        writerThread = new ControllerWriterThread(this);
    return writerThread;
}

void Controller::shutdownWriterThread(bool drop) {
    if (!writerThread)
        return;
    writerThread->shutdown();
    if (drop)
        writerThread = nullptr;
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

void Controller::writeTree(SubfilterCore& writer, const SmartPtr<Dom::INode>& page,
                           WriterProgress* progress) {
    auto enter = [&] {
        if (progress)
            progress->enter(writer);
    };
    enter();
    writer.startNode(page);
    SmartPtr<Dom::INode> n = page->getFirstChild();
    if (!n) {
        enter();
        writer.endNode(page);
        return;
    }
    // The walk keeps the nodes it entered: a node may report no parent (a page element's
    // personality hides a parent that is no page element), and it still has one here.
    std::vector<SmartPtr<Dom::INode>> ancestors{page};
    for (;;) {
        enter();
        writer.startNode(n);
        if (n->hasChildNodes()) {
            ancestors.push_back(n);
            n = n->getFirstChild();
            continue;
        }
        // Close what is done, climbing back; the walk ends once it is back at the page.
        for (;;) {
            enter();
            writer.endNode(n);
            if (n.get() == page.get())
                return;
            if (SmartPtr<Dom::INode> next = n->getSibling()) {
                n = next;
                break;
            }
            n = ancestors.back();
            ancestors.pop_back();
        }
    }
}

void Controller::doWritePage(PageList& pages, std::vector<SmartPtr<SubfilterCore>>& writers) {
    writeList(pages, writers, isJobEventSet(JOB_END), nullptr, nullptr);
}

void Controller::writeHandedOver(PageList& pages, const std::vector<SmartPtr<SubfilterCore>>& writers,
                                 WriterProgress& progress, PageList& done) {
    // Handed over one at a time, a list carries the events of the cache it came from.
    writeList(pages, writers, (eventsOf(pages) & JOB_END) != 0, &progress, &done);
}

void Controller::writeList(PageList& pages, const std::vector<SmartPtr<SubfilterCore>>& writers, bool jobEnds,
                           WriterProgress* progress, PageList* done) {
    if (pages.empty())
        return;
    // The writing side's page and document are this thread's while it writes.
    struct Writing {
        Controller& c;
        explicit Writing(Controller& c) : c(c) { c.writingThread = GetCurrentThreadId(); }
        ~Writing() {
            c.outputPage = nullptr;
            c.outputDocument = nullptr;
            c.writingThread = 0;
        }
    } writing(*this);
    auto enter = [&](SubfilterCore& w) {
        if (progress)
            progress->enter(w);
    };
    for (const SmartPtr<PageElementCache>& c : pages) {
        if (SmartPtr<Dom::DocumentNode> d = as<Dom::DocumentNode>(c->getDocument())) {
            outputDocument = d;
            break;
        }
    }
    outputPage = nullptr;
    for (const SmartPtr<SubfilterCore>& w : writers) {
        if (!(w->stateBits & SubfilterCore::JOB_STARTED)) {
            w->stateBits |= SubfilterCore::JOB_STARTED;
            enter(*w);
            w->startJob();
        }
        if (!(w->stateBits & SubfilterCore::DOCUMENT_STARTED) && !jobEnds) {
            w->stateBits |= SubfilterCore::DOCUMENT_STARTED;
            enter(*w);
            w->startDocument();
            w->stateBits &= ~SubfilterCore::DOCUMENT_ENDED;
        }
    }
    unsigned seen = 0;
    while (!pages.empty()) {
        SmartPtr<PageElementCache> c = pages.front();
        seen |= c->getEventMask();
        SmartPtr<Dom::DocumentNode> d = as<Dom::DocumentNode>(c->getDocument());
        if (d)
            outputDocument = d;
        if (SmartPtr<Dom::INode> page = c->getFixedPage()) {
            for (const SmartPtr<SubfilterCore>& w : writers) {
                outputPage = as<Dom::FixedPage>(page);
                // The writer thread leaves the scope link alone: the pipeline thread's filters
                // use it. A writer's document settings reach its job scope all the same.
                if (d && !progress)
                    d->setScopeParent(SmartPtr<Dom::ScopeNode>(w->getJob().get()));
                w->stateBits |= SubfilterCore::IN_START_PAGE;
                enter(*w);
                w->startPage();
                w->stateBits &= ~SubfilterCore::IN_START_PAGE;
                writeTree(*w, page, progress);
                w->stateBits |= SubfilterCore::IN_END_PAGE;
                enter(*w);
                w->endPage();
                w->stateBits &= ~SubfilterCore::IN_END_PAGE;
                outputPage = nullptr;
            }
        }
        if (done)
            done->splice(done->end(), pages, pages.begin());
        else
            pages.pop_front();
    }
    for (const SmartPtr<SubfilterCore>& w : writers) {
        auto endDocument = [&] {
            w->stateBits |= SubfilterCore::DOCUMENT_ENDED;
            enter(*w);
            w->endDocument();
            w->stateBits &= ~SubfilterCore::DOCUMENT_STARTED;
        };
        if ((seen & DOCUMENT_END) && !(w->stateBits & SubfilterCore::DOCUMENT_ENDED))
            endDocument();
        if ((seen & JOB_END) && !(w->stateBits & SubfilterCore::JOB_ENDED)) {
            if (!(w->stateBits & SubfilterCore::DOCUMENT_ENDED))
                endDocument();
            w->stateBits |= SubfilterCore::JOB_ENDED;
            enter(*w);
            w->endJob();
        }
    }
}

void Controller::copyController(SmartPtr<Controller> other) {
    if (other->writerThread) {
        other->writerThread->shutdown();
        writerThread = other->writerThread;
        other->writerThread = nullptr;
        writerThread->setController(this);
    }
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
    // The pipeline is emptied even when the writer thread reports an error, which follows.
    std::exception_ptr error;
    try {
        shutdownWriterThread(false);
    } catch (...) {
        error = std::current_exception();
    }
    preSplitStage.clear();
    perPageStage.clear();
    allFilters.clear();
    writerFilters.clear();
    if (error)
        std::rethrow_exception(error);
}

void Controller::loadSubfilters(const std::wstring& folder, std::vector<SmartPtr<SubfilterCore>>& out) {
    if (folder.empty())
        return;
    std::wstring prefix;
    if (job && job->hasProperty("orvelle.driver.prefix", true))
        prefix = static_cast<std::wstring>(job->getProperty("orvelle.driver.prefix"));
    if (!isPlainPrefix(prefix)) {
        log().print(Services::Logger::kWarning, "No subfilter library loaded: the driver prefix \"" +
                                                    narrow(prefix) +
                                                    "\" is not a plain name (letters, digits and _)\n");
        return;
    }
    for (const File& path : libraryFiles(File(folder), prefix + L"sf_*.dll")) {
        SmartPtr<Util::SharedLibrary> library;
        RegisterSubfilterFn registerSubfilters = nullptr;
        try {
            library = new Util::SharedLibrary(path);
            registerSubfilters =
                reinterpret_cast<RegisterSubfilterFn>(library->lookupSymbol("RegisterSubfilter"));
        } catch (const Util::SharedLibraryError&) {
            continue;
        }
        // Kept before the entry point runs: the filters it appends, even before an error, are
        // the library's code.
        libraries.push_back(library);
        registerSubfilters(this, out);
    }
}

void Controller::createFilterPipelineV2(std::vector<SmartPtr<SubfilterCore>>& filters,
                                        SubfilterSorter* sorter) {
    SubfilterSorter byName;
    (sorter ? sorter : &byName)->sortSubfilters(filters);
    for (const SmartPtr<SubfilterCore>& filter : filters)
        appendFilter(filter);
}

void Controller::createFilterPipeline(const std::wstring& folder, SubfilterSorter* sorter) {
    std::vector<SmartPtr<SubfilterCore>> filters;
    loadSubfilters(folder, filters);
    createFilterPipelineV2(filters, sorter);
}

void Controller::registerWriterFilter(const std::wstring& libraryPath, SmartPtr<OutputStream> stream) {
    SmartPtr<Util::SharedLibrary> library;
    RegisterWriterFilterFn registerWriter = nullptr;
    try {
        library = new Util::SharedLibrary(File(libraryPath));
        registerWriter =
            reinterpret_cast<RegisterWriterFilterFn>(library->lookupSymbol("RegisterWriterFilter"));
    } catch (const Util::SharedLibraryError&) {
        return;
    }
    SmartPtr<SubfilterCore> writer;
    try {
        registerWriter(this, std::move(stream), writer);
    } catch (...) {
        writer = nullptr; // released while its library is still loaded
        // What the entry point threw reaches the caller and may have its code in the library
        // (its destructor, say): the library stays loaded with the controller's others.
        libraries.push_back(library);
        throw;
    }
    if (!writer)
        return;
    appendFilter(writer);
    libraries.push_back(library);
}

SmartPtr<SubfilterCore> Controller::removeFilter(SmartPtr<SubfilterCore> filter) {
    if (!filter)
        return nullptr;
    const SubfilterValidNodeType type = filter->getValidNodeType();
    bool found = eraseLast(allFilters, filter);
    if (inPreSplit(type))
        found = eraseLast(preSplitStage, filter) || found;
    if (inPerPage(type))
        found = eraseLast(perPageStage, filter) || found;
    if (type == WRITER)
        found = eraseLast(writerFilters, filter) || found;
    if (!found)
        return nullptr;
    // The filters that read through the removed one's job scope now read through its parent.
    SmartPtr<Dom::ScopeNode> removed(filter->getJob().get());
    SmartPtr<Dom::ScopeNode> parent = removed->getScopeParent();
    for (const SmartPtr<SubfilterCore>& f : allFilters) {
        if (f->getJob()->getScopeParent().get() == removed.get())
            f->getJob()->setScopeParent(parent);
    }
    return filter;
}

void Controller::lockWriters() {
    std::lock_guard<Mutex> guard(writerLockGuard);
    if (!lockedWriters.empty())
        return; // locked already
    for (const SmartPtr<SubfilterCore>& w : writerFilters) {
        w->lock();
        lockedWriters.push_back(w);
    }
}

void Controller::unlockWriters() {
    std::lock_guard<Mutex> guard(writerLockGuard);
    for (const SmartPtr<SubfilterCore>& w : lockedWriters)
        w->unlock();
    lockedWriters.clear();
}

} // namespace Qvist
