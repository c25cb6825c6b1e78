// The rendering stand-in's writer library: its writer filter writes the job as page-model XML
// (the job, its documents and every finished page with its content) to its output stream, one
// write per page and per document or job end.
#include "PageModelXml.h"

#include "core/OutputStream.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

#include <string>
#include <vector>

namespace {

using namespace Qvist;

class PageModelWriter : public SubfilterCore {
public:
    PageModelWriter(SmartPtr<Controller> controller, SmartPtr<OutputStream> out)
        : SubfilterCore("PageModelWriter", WRITER, controller), out_(std::move(out)) {}

    void startJob() override {
        job_ = getController()->getJob();
        QvRender::appendStartTag(text_, *job_);
    }
    void startDocument() override {
        document_ = getDocument();
        if (document_)
            QvRender::appendStartTag(text_, *document_);
    }
    void endDocument() override {
        if (document_)
            QvRender::appendEndTag(text_, *document_);
        document_ = nullptr;
        send();
    }
    void endJob() override {
        if (job_)
            QvRender::appendEndTag(text_, *job_);
        send();
    }
    void endPage() override { send(); }
    void startNode(SmartPtr<Dom::INode> node) override { QvRender::appendStartTag(text_, *node); }
    void endNode(SmartPtr<Dom::INode> node) override { QvRender::appendEndTag(text_, *node); }

private:
    void send() {
        if (text_.empty())
            return;
        if (out_->write(text_) != text_.size())
            throw Exception("PageModelWriter", "the output stream took only part of the job");
        text_.clear();
    }

    SmartPtr<OutputStream> out_;
    SmartPtr<Dom::JobNode> job_;
    SmartPtr<Dom::DocumentNode> document_;
    std::string text_;
};

} // namespace

extern "C" void RegisterWriterFilter(SmartPtr<Controller> controller, SmartPtr<OutputStream> out,
                                     SmartPtr<SubfilterCore>& writer) {
    if (out)
        writer = new PageModelWriter(controller, out);
}
