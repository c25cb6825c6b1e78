/*
 * Feeds a job of pages through a controller set up with the layout stages and one writer, and
 * gathers what the writer got. runLayoutJob() opens the job, adds the stages, binds the writer
 * behind them, and then pushes documents and pages as nodes. The Pages writer is a PageKeeper,
 * which fills the output while the nodes pass; the other writers come from a library and write to
 * a recording stream, whose bytes are taken after the controller's scope has closed.
 */
#include "LayoutJob.h"

#include "PageText.h"
#include "PlatformRoot.h"

#include "dom/FixedPage.h"
#include "dom/Glyphs.h"
#include "dom/NodeFactory.h"
#include "driversdk/drvservices/tests/support/RecordingStream.h"
#include "pipeline/SubfilterCore.h"
#include "properties/PropertyValue.h"
#include "qvplatform/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace QvTesting {

namespace {

// The PDF between "%PDF-" and the line of its last "%%EOF", written to a file of the root.
std::string cutPdf(const std::string& bytes) {
    // The first "%PDF-" and the last "%%EOF" bound the cut, so an earlier "%%EOF" inside the PDF
    // doesn't end it. With the header at 120, the last marker at 900 and its line feed at 905, the
    // 786 bytes from 120 through 905 are kept. Without a line feed, the cut runs to the end of the
    // bytes.
    const size_t start = bytes.find("%PDF-");
    const size_t end = bytes.rfind("%%EOF");
    if (start == std::string::npos || end == std::string::npos || end < start) {
        ADD_FAILURE() << "the writer's output holds no whole PDF";
        return "";
    }
    const size_t eol = bytes.find('\n', end);
    const size_t after = eol == std::string::npos ? bytes.size() : eol + 1;
    // Gives each PDF of this process its own file, so earlier results stay readable.
    static int count = 0;
    const std::string file = currentRoot() + "/layout-" + std::to_string(++count) + ".pdf";
    std::ofstream(file, std::ios::binary) << bytes.substr(start, after - start);
    return file;
}

using namespace Qvist;

// The Pages writer: what it gets of each page, kept in the runner's output.
class PageKeeper : public SubfilterCore {
public:
    // Holds the output by reference, so the output must outlive this filter; runLayoutJob()
    // declares it before the controller.
    PageKeeper(SmartPtr<Controller> c, const LayoutJob& job, LayoutJobOutput& out)
        : SubfilterCore("PageKeeper", WRITER, c), out_(out), names_(kWrittenSettings) {
        names_.insert(names_.end(), job.readSettings.begin(), job.readSettings.end());
        setEnabled(true);
    }

    void endDocument() override { out_.events.push_back("end"); }
    void endJob() override { read(*getJob(), out_.job, nullptr); }
    // Relies on startNode() having added the page. The number is known only now, since it comes
    // from glyphs that arrive after the page node.
    void endPage() override { out_.events.push_back("P" + std::to_string(out_.pages.back().number)); }
    void startNode(SmartPtr<Dom::INode> node) override {
        if (auto* page = dynamic_cast<Dom::FixedPage*>(node.get())) {
            WrittenPage written;
            written.width = page->getWidth();
            written.height = page->getHeight();
            written.children = page->getNumChildren();
            read(*page, written.settings, &written.own);
            written.text = pageText(node);
            out_.pages.push_back(std::move(written));
        } else if (auto* glyphs = dynamic_cast<Dom::Glyphs*>(node.get()); glyphs && !out_.pages.empty()) {
            // The text "Page 12" gives 12, read from the sixth character on. If a page has several
            // such texts, the last one counts.
            const std::string text = glyphs->getUnicodeString();
            if (text.starts_with("Page "))
                out_.pages.back().number = std::atoi(text.c_str() + 5);
        }
    }

private:
    // Each setting as the scope gives it, its own entry first; the names it holds itself into `own`.
    void read(const Dom::ScopeNode& scope, std::map<std::string, std::string>& values,
              std::set<std::string>* own) const {
        for (const std::string& name : names_) {
            // An empty setting is left out of the map, which is what makes WrittenPage's
            // operator[] answer "-" for it.
            const Property setting = scope.getPropertyBlock(name);
            if (setting.propertyType() == PropertyValue::Empty)
                continue;
            values[name] = static_cast<std::string>(setting);
            if (own && scope.hasProperty(name, false))
                own->insert(name);
        }
    }

    LayoutJobOutput& out_;
    std::vector<std::string> names_;
};

void bindWriter(const SmartPtr<Controller>& controller, const LayoutJob& job, LayoutJobOutput& out,
                const SmartPtr<OutputStream>& stream) {
    if (job.writer == LayoutWriter::Pages) {
        // This writer is a filter at the end of the pipeline and doesn't use the stream, so the
        // job's bytes stay empty.
        controller->appendFilter(SmartPtr<SubfilterCore>(new PageKeeper(controller, job, out)));
        return;
    }
    const char* writer = job.writer == LayoutWriter::Pdf ? "Qd6updf.dll" : "recwriter.dll";
    controller->registerWriterFilter(QvPlatform::Paths::toWindows(binDir() + "/" + writer), stream);
    // Reports a missing writer library as a test failure, but the job still runs on.
    EXPECT_EQ(controller->getWriterFilters().size(), 1u) << "no writer from " << writer;
}

} // namespace

std::string WrittenPage::operator[](const std::string& name) const {
    const auto found = settings.find(name);
    return found == settings.end() ? "-" : found->second;
}

LayoutJobOutput runLayoutJob(const LayoutJob& job) {
    // Kept outside the controller's block because its bytes are read after the controller has been
    // let go.
    SmartPtr<DrvTesting::RecordingStream> stream(new DrvTesting::RecordingStream);
    LayoutJobOutput out;
    {
        SmartPtr<Controller> controller(new Controller(job.threaded));
        if (job.logger)
            controller->setLogger(job.logger);
        openLayoutJob(*controller, job.settings);
        assembleLayoutStages(controller, layoutDriverFolder());
        bindWriter(controller, job, out, SmartPtr<OutputStream>(stream.get()));
        const std::vector<int> documents =
            job.documents.empty() ? std::vector<int>{job.pages} : job.documents;
        // Runs on across documents: with documents of 2 and 1 pages, the second document's page is
        // number 3, and that is its key in shapes. Each pass raises it once, in one branch or the
        // other.
        int number = 0;
        for (int pages : documents) {
            controller->startNode(Dom::NodeFactory::getInstance()->createNodeInstance("Document"));
            for (int n = 1; n <= pages; ++n) {
                if (job.page) {
                    controller->startNode(job.page(++number)); // the page with its tree
                    controller->endNode();
                    continue;
                }
                const auto shape = job.shapes.find(++number);
                pushLayoutSamplePage(*controller, number,
                                     shape == job.shapes.end() ? SamplePageShape{} : shape->second);
            }
            controller->endNode();
        }
        // The documents are already closed by the loop; this ends the node left open before it.
        controller->endNode();
        controller->clearPipeline();
    }
    out.bytes = stream->bytes;
    // A failed cut leaves the file name empty and has already failed the test.
    if (job.writer == LayoutWriter::Pdf)
        out.pdf = cutPdf(out.bytes);
    return out;
}

} // namespace QvTesting
