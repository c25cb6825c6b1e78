// A writer filter for tests: it runs what the test gives it at the job start, at each page start
// and at the job end, where a PDL writer would write its header, pages and footer; and a helper
// that pushes a job of one document through a controller.
#pragma once
#include "dom/NodeFactory.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

#include <functional>
#include <vector>

namespace DrvTesting {

class HookWriter : public Qvist::SubfilterCore {
public:
    using Hook = std::function<void(HookWriter&)>;

    explicit HookWriter(Qvist::SmartPtr<Qvist::Controller> controller)
        : SubfilterCore("hookwriter", Qvist::WRITER, controller) {
        setEnabled(true);
    }
    void startJob() override { run(onStartJob); }
    void startPage() override { run(onStartPage); }
    void endJob() override { run(onEndJob); }

    Hook onStartJob, onStartPage, onEndJob;

private:
    void run(const Hook& hook) {
        if (hook)
            hook(*this);
    }
};

// Opens the job on the controller, appends the writer, and pushes one document of the given
// pages (each empty) to the job's end. The controller's pipeline is cleared afterwards.
inline void runJob(Qvist::SmartPtr<Qvist::Controller> controller, Qvist::SmartPtr<Qvist::Dom::JobNode> job,
                   Qvist::SmartPtr<HookWriter> writer,
                   const std::vector<Qvist::SmartPtr<Qvist::Dom::FixedPage>>& pages) {
    using namespace Qvist;
    controller->startNode(SmartPtr<Dom::INode>(job.get()));
    controller->appendFilter(SmartPtr<SubfilterCore>(writer.get()));
    controller->startNode(Dom::NodeFactory::getInstance()->createNodeInstance(Dom::DocumentNode::cTypeName));
    for (const SmartPtr<Dom::FixedPage>& page : pages) {
        controller->startNode(SmartPtr<Dom::INode>(page.get()));
        controller->endNode();
    }
    controller->endNode();
    controller->endNode();
    controller->clearPipeline();
}

// A job opened on a controller with a hook writer appended and a document started, as the
// controller is while a PDL writer writes the job's header; the pipeline is cleared at the end.
struct OpenJob {
    Qvist::SmartPtr<Qvist::Controller> controller{new Qvist::Controller};
    Qvist::SmartPtr<Qvist::Dom::JobNode> job{
        Qvist::Dom::NodeFactory::getInstance()->createNodeInstance(Qvist::Dom::JobNode::cTypeName)};
    Qvist::SmartPtr<HookWriter> writer{new HookWriter(controller)};

    OpenJob() {
        using namespace Qvist;
        controller->startNode(SmartPtr<Dom::INode>(job.get()));
        controller->appendFilter(SmartPtr<SubfilterCore>(writer.get()));
        controller->startNode(
            Dom::NodeFactory::getInstance()->createNodeInstance(Dom::DocumentNode::cTypeName));
    }
    ~OpenJob() { controller->clearPipeline(); }
    OpenJob(const OpenJob&) = delete;
    OpenJob& operator=(const OpenJob&) = delete;
};

} // namespace DrvTesting
