// The base of every filter of the page pipeline: page subfilters of both stages and the writer
// filters. It gives a filter its name, its stage, an on/off switch, its page buffers, a job
// scope of its own chained under the previous filter's, and the hooks through which job,
// document and page boundaries reach it. `processPage` drives a page subfilter for one
// incoming page; writer filters are driven by the controller through the same hooks.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "dom/DocumentNode.h"
#include "dom/FixedPage.h"
#include "dom/JobNode.h"
#include "pipeline/PageProcessBuffer.h"
#include "pipeline/SubfilterValidNodeType.h"
#include "properties/Property.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qvist {

class Controller;
class PropertyManager;
class SubfilterSorter;

class SubfilterCore : public virtual RefCount {
public:
    // Hook progress for the current job.
    enum StateBits : uint32_t {
        JOB_STARTED = 0x01,
        DOCUMENT_STARTED = 0x02,
        IN_START_PAGE = 0x04,
        IN_END_PAGE = 0x08,
        DOCUMENT_ENDED = 0x10,
        JOB_ENDED = 0x20,
    };

    SubfilterCore(std::string name, SubfilterValidNodeType type, SmartPtr<Controller> controller);
    // Copies nothing: derived classes' copies start as new filters without a controller.
    SubfilterCore(const SubfilterCore&);
    SubfilterCore& operator=(const SubfilterCore&);
    ~SubfilterCore() override;

    virtual void startJob() {}
    // Emit an event-only cache of the job end (0x20) and the document end (0x10).
    virtual void endJob();
    virtual void startDocument() {}
    virtual void endDocument();
    virtual void startPage() {}
    virtual void endPage() {}
    // Writers receive every node of a page here, in document order.
    virtual void startNode(SmartPtr<Dom::INode> node) {}
    virtual void endNode(SmartPtr<Dom::INode> node) {}
    virtual void sendNode(SmartPtr<Dom::INode> node) {}
    virtual void configureSorter(SmartPtr<Controller> controller, SubfilterSorter* sorter) {}
    virtual void setController(SmartPtr<Controller> controller);
    // Emits the page unchanged.
    virtual void applyFilter(SmartPtr<PageElementCache> cache);
    virtual void lock() {}
    virtual void unlock() {}
    virtual void DEPRECATED_setNextFilter(SmartPtr<Controller> controller, SubfilterSorter* sorter) {}
    void setNextFilter(SmartPtr<SubfilterCore> next) {}
    void registerProperties(PropertyManager& properties) {}

    const std::string& getName() const { return name; }
    PageList& getInputBuffer() { return buffers.input; }
    PageList& getOutputBuffer() { return buffers.output; }
    PageList& getWorkBuffer() { return buffers.work; }
    bool getUsingWorkBuffer() const { return usingWorkBuffer; }
    // A change of the value empties the work buffer.
    void setUsingWorkBuffer(bool use);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    SubfilterValidNodeType getValidNodeType() const { return validNodeType; }
    uint32_t getStateBits() const { return stateBits; }

    SmartPtr<Dom::JobNode> getJob() const { return job; }
    // A job setting, looked up through this filter's job scope and those it is chained under.
    Property getJob(const std::string& name) const;
    SmartPtr<Dom::DocumentNode> getDocument() const;
    // A document setting; the empty property while no document is open. A writer filter reads
    // the document's own settings, then its job scope chain.
    Property getDocument(const std::string& name) const;
    // The page the writers are working on.
    SmartPtr<Dom::FixedPage> getPage() const;
    SmartPtr<Controller> getController() const { return controller; }

    // Emits a page: the next filter of the stage, or the next stage, gets it.
    void outputPage(SmartPtr<PageElementCache> cache);
    // Drives the filter for one incoming cache and labels what it emitted with the incoming
    // cache's event bits.
    void processPage(SmartPtr<PageElementCache> cache);

protected:
    // Kept for subclasses; released with the filter.
    std::vector<SmartPtr<RefCount>> kept;

private:
    friend class Controller;
    void setParentJobNode(SmartPtr<Dom::JobNode> parent);
    void documentStarts(unsigned e);
    void documentEnds();
    void relabel(PageList::iterator firstEmitted, unsigned e);

    std::string name;
    SmartPtr<Controller> controller;
    PageProcessBuffer buffers;
    bool usingWorkBuffer = false;
    SubfilterValidNodeType validNodeType;
    bool enabled_ = false;
    SmartPtr<Dom::JobNode> job;
    uint32_t stateBits = 0;
};

} // namespace Qvist
