// The receiver of a spooled print job: it takes the job's page-model nodes, gathers each page
// into a page element cache, runs it through the pre-split and per-page subfilter stages and
// hands it to the writer filters, with document and job ends travelling the same road as
// event-only caches. Reference-counted and always held through SmartPtr; a filter and its
// controller refer to each other until `clearPipeline` or the destructor breaks the cycle.
//
// A threaded controller writes pages on a page writer thread while the caller's thread (the
// pipeline thread) goes on filtering. The two share no intake state: the writers' events and
// document come from the caches they write, the page being written belongs to the writing side,
// and only the pipeline thread changes the open job, document and page.
#pragma once
#include "core/Mutex.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "dom/DocumentNode.h"
#include "dom/FixedPage.h"
#include "dom/JobNode.h"
#include "pipeline/PageProcessBuffer.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace Qvist {

class ControllerWriterThread;
class OutputStream;
class SubfilterCore;
class SubfilterSorter;
class WriterProgress;

namespace Services {
class Logger;
}

namespace Util {
class SharedLibrary;
}

class Controller : public virtual RefCount {
public:
    // Job event bits, in the controller's mask and in every cache's.
    enum JobEvents : uint32_t {
        JOB_START = 0x01,
        DOCUMENT_START = 0x02,
        PAGE_START = 0x04,
        PAGE_END = 0x08,
        DOCUMENT_END = 0x10,
        JOB_END = 0x20,
    };

    explicit Controller(bool threaded = false);
    ~Controller() override;

    SmartPtr<Dom::JobNode> getJob() const { return job; }
    // On the thread that is writing pages (the writer thread, or the caller's inside
    // doWritePage): the document of the cache being written. Elsewhere: the open document.
    SmartPtr<Dom::DocumentNode> getDocument() const;
    SmartPtr<Dom::FixedPage> getCurrentInputPage() const { return inputPage; }
    // The page the writers are working on; null on any thread but the one writing it.
    SmartPtr<Dom::FixedPage> getPage() const;
    Services::Logger& getLogger() const { return *logger; }
    Services::Logger& log() const { return *logger; }
    void setLogger(SmartPtr<Services::Logger> newLogger);
    // Whether pages may go to a writer thread; cleared for good once a pre-split stage has
    // turned one page into several.
    bool isThreaded() const { return threaded; }

    // Node intake: every node opened and closed, in document order. Each endNode closes what
    // the matching startNode opened; a node dropped for being out of place (a page outside a
    // document, content outside a page) is closed by its endNode without touching the others.
    void startNode(SmartPtr<Dom::INode> node);
    void endNode();

    void processPage(SmartPtr<PageElementCache> cache);
    void processPageList(PageList pages);
    void doApplyPageFilters(PageList& pages, std::vector<SmartPtr<SubfilterCore>>& stage);
    void doWritePage(PageList& pages, std::vector<SmartPtr<SubfilterCore>>& writers);
    // Takes over another controller's pipeline, writer thread and state (not its current
    // cache); every filter then refers to this controller.
    void copyController(SmartPtr<Controller> other);

    // ---- pipeline assembly, on the pipeline thread, while a job is open ----

    // Loads the subfilter libraries of the driver folder `folder`: the regular files directly in
    // it named the job's "orvelle.driver.prefix" (letters, digits and "_" only) followed by
    // "sf_*.dll", in name order. Each library's "RegisterSubfilter" appends its subfilters to
    // `out`; a library that cannot be loaded or lacks the export is skipped.
    void loadSubfilters(const std::wstring& folder, std::vector<SmartPtr<SubfilterCore>>& out);
    // Sorts the filters (by the base sorter when `sorter` is null) and appends them in order.
    void createFilterPipelineV2(std::vector<SmartPtr<SubfilterCore>>& filters, SubfilterSorter* sorter);
    void createFilterPipeline(const std::wstring& folder, SubfilterSorter* sorter);
    // Loads a writer library and appends the writer filter its "RegisterWriterFilter" makes for
    // `stream`. A missing library or export adds nothing, silently; an error of the entry point
    // is raised as it is.
    void registerWriterFilter(const std::wstring& libraryPath, SmartPtr<OutputStream> stream);
    // Files a filter into its stage, its job scope chained under the previous filter's.
    void appendFilter(SmartPtr<SubfilterCore> filter);
    // Takes a filter out of every vector it is in (null when it was in none); the filters
    // chained under its job scope are chained under its scope parent instead.
    SmartPtr<SubfilterCore> removeFilter(SmartPtr<SubfilterCore> filter);
    // Stops the writer thread, then empties the pipeline; the libraries stay loaded.
    void clearPipeline();
    std::vector<SmartPtr<SubfilterCore>>& getWriterFilters() { return writerFilters; }
    // Lock and unlock every writer filter (each locks its output stream). unlockWriters undoes
    // only an outstanding lockWriters of this controller: a lock nobody took is never released.
    void lockWriters();
    void unlockWriters();
    // Kept for libraries that call them; they do nothing.
    void registerSubfilter(const std::wstring& name, SubfilterCore* (*create)(SmartPtr<Controller>)) {}
    void setFirstFilter(SmartPtr<SubfilterCore> filter) {}
    // Keeps a loaded library until the controller goes (after its filters).
    void keepLibrary(SmartPtr<Util::SharedLibrary> library);

protected:
    void addPageNode(SmartPtr<Dom::INode>& node);

private:
    friend class ControllerWriterThread;
    uint32_t getJobEventMask() const { return eventMask; }
    bool isJobEventSet(uint32_t mask) const { return (eventMask & mask) != 0; }
    void setJobEvents(uint32_t mask) { eventMask |= mask; }
    void clrJobEvents(uint32_t mask) { eventMask &= ~mask; }
    void rstJobEvents() { eventMask = 0; }
    // Sends one page's tree to a writer, depth first, ending when the walk is back at the page.
    static void writeTree(SubfilterCore& writer, const SmartPtr<Dom::INode>& page, WriterProgress* progress);
    // Hands a list that left the per-page stage to the writer thread, or writes it.
    void writePages(PageList& pages);
    // Writes one list through the writers. `jobEnds` stands for the job-end bit of the events;
    // `progress` is given on the writer thread, which leaves the documents' scope links alone;
    // finished caches go to `done` when it is given.
    void writeList(PageList& pages, const std::vector<SmartPtr<SubfilterCore>>& writers, bool jobEnds,
                   WriterProgress* progress, PageList* done);
    // The writer thread's write of one handed-over list, its events read from its caches.
    void writeHandedOver(PageList& pages, const std::vector<SmartPtr<SubfilterCore>>& writers,
                         WriterProgress& progress, PageList& done);
    SmartPtr<ControllerWriterThread> getPageWriterThread();
    // Shuts the writer thread down; with `drop` the controller lets it go once it has ended.
    void shutdownWriterThread(bool drop);
    bool isWritingThread() const;

    SmartPtr<Services::Logger> logger;
    std::vector<SmartPtr<SubfilterCore>> allFilters;
    std::vector<SmartPtr<SubfilterCore>> preSplitStage;
    std::vector<SmartPtr<SubfilterCore>> perPageStage;
    std::vector<SmartPtr<SubfilterCore>> writerFilters;
    SmartPtr<PageElementCache> currentCache;
    std::vector<SmartPtr<Dom::INode>> nodeStack;
    // Nodes opened inside a dropped node, the dropped one included, not yet closed.
    size_t droppedDepth_ = 0;
    SmartPtr<Dom::JobNode> job;
    SmartPtr<Dom::DocumentNode> document;
    SmartPtr<Dom::FixedPage> inputPage;
    std::vector<SmartPtr<Util::SharedLibrary>> libraries;
    uint32_t eventMask = 0;
    SmartPtr<Dom::FixedPage> outputPage;
    SmartPtr<ControllerWriterThread> writerThread;
    bool threaded;
    // The writing side: the document of the cache being written, and the thread writing.
    SmartPtr<Dom::DocumentNode> outputDocument;
    std::atomic<uint32_t> writingThread{0};
    // The writers an outstanding lockWriters locked.
    Mutex writerLockGuard;
    std::vector<SmartPtr<SubfilterCore>> lockedWriters;
};

} // namespace Qvist
