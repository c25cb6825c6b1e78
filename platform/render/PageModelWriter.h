// A writer filter that writes the job as page-model XML (the job, its documents and every
// finished page with its content) to its output stream, one write per page and per document or
// job end; a stream that takes only part of a write fails the job.
#pragma once
#include "core/OutputStream.h"
#include "core/SmartPtr.h"
#include "dom/DocumentNode.h"
#include "dom/JobNode.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

#include <string>

namespace QvRender {

class PageModelWriter : public Qvist::SubfilterCore {
public:
    PageModelWriter(Qvist::SmartPtr<Qvist::Controller> controller, Qvist::SmartPtr<Qvist::OutputStream> out);

    void startJob() override;
    void startDocument() override;
    void endDocument() override;
    void endJob() override;
    void endPage() override { send(); }
    void startNode(Qvist::SmartPtr<Qvist::Dom::INode> node) override;
    void endNode(Qvist::SmartPtr<Qvist::Dom::INode> node) override;

private:
    void send();

    Qvist::SmartPtr<Qvist::OutputStream> out_;
    Qvist::SmartPtr<Qvist::Dom::JobNode> job_;
    Qvist::SmartPtr<Qvist::Dom::DocumentNode> document_;
    std::string text_;
};

} // namespace QvRender
