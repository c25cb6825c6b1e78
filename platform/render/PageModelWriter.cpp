/*
 * Gathers the pipeline's callbacks as page-model XML in one string and hands it to the stream
 * whole. Start and end callbacks append to the string; page, document and job ends send it, so the
 * job's and document's start tags leave with the next write.
 */
#include "PageModelWriter.h"

#include "PageModelXml.h"

#include "core/Exception.h"

#include <utility>

namespace QvRender {

using namespace Qvist;

PageModelWriter::PageModelWriter(SmartPtr<Controller> controller, SmartPtr<OutputStream> out)
    : SubfilterCore("PageModelWriter", WRITER, std::move(controller)), out_(std::move(out)) {}

void PageModelWriter::startJob() {
    job_ = getController()->getJob();
    if (job_)
        appendStartTag(text_, *job_);
}

void PageModelWriter::startDocument() {
    document_ = getDocument();
    if (document_)
        appendStartTag(text_, *document_);
}

void PageModelWriter::endDocument() {
    if (document_)
        appendEndTag(text_, *document_);
    // Letting the node go keeps a further document end from writing this tag again.
    document_ = nullptr;
    send();
}

void PageModelWriter::endJob() {
    if (job_)
        appendEndTag(text_, *job_);
    send();
}

void PageModelWriter::startNode(SmartPtr<Dom::INode> node) {
    appendStartTag(text_, *node);
}

void PageModelWriter::endNode(SmartPtr<Dom::INode> node) {
    appendEndTag(text_, *node);
}

void PageModelWriter::send() {
    // Ends with nothing gathered since the last write make no call.
    if (text_.empty())
        return;
    if (out_->write(text_) != text_.size())
        throw Exception("PageModelWriter", "the output stream took only part of the job");
    text_.clear();
}

} // namespace QvRender
