// The receiver of a spooled print job: it takes the job's page-model nodes, gathers each page
// into a page element cache, runs it through the pre-split and per-page subfilter stages and
// hands it to the writer filters, with document and job ends travelling the same road as
// event-only caches. Reference-counted and always held through SmartPtr; a filter and its
// controller refer to each other until `clearPipeline` or the destructor breaks the cycle.
// Pages are written on the caller's thread.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "dom/DocumentNode.h"
#include "dom/FixedPage.h"
#include "dom/JobNode.h"
#include "pipeline/PageProcessBuffer.h"

#include <cstdint>
#include <list>
#include <vector>

namespace Qvist {

class SubfilterCore;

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
    SmartPtr<Dom::DocumentNode> getDocument() const { return document; }
    SmartPtr<Dom::FixedPage> getCurrentInputPage() const { return inputPage; }
    SmartPtr<Dom::FixedPage> getPage() const { return outputPage; }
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
    // Takes over another controller's pipeline and state (not its current cache); every filter
    // then refers to this controller.
    void copyController(SmartPtr<Controller> other);

    // Files a filter into its stage, its job scope chained under the previous filter's.
    void appendFilter(SmartPtr<SubfilterCore> filter);
    void clearPipeline();
    std::vector<SmartPtr<SubfilterCore>>& getWriterFilters() { return writerFilters; }
    // Keeps a loaded library until the controller goes (after its filters).
    void keepLibrary(SmartPtr<Util::SharedLibrary> library);

protected:
    void addPageNode(SmartPtr<Dom::INode>& node);

private:
    uint32_t getJobEventMask() const { return eventMask; }
    bool isJobEventSet(uint32_t mask) const { return (eventMask & mask) != 0; }
    void setJobEvents(uint32_t mask) { eventMask |= mask; }
    void clrJobEvents(uint32_t mask) { eventMask &= ~mask; }
    void rstJobEvents() { eventMask = 0; }
    // Sends one page's tree to a writer, depth first, ending when the walk is back at the page.
    static void writeTree(SubfilterCore& writer, const SmartPtr<Dom::INode>& page);
    void writePages(PageList& pages);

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
    bool threaded;
};

} // namespace Qvist
