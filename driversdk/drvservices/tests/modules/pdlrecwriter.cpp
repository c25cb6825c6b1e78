// A test PDL writer library: its writer filter, on the writer-filter base, writes one line per
// hook and node to its output stream and flushes at every page end and at the job end, where a
// PDL writer hands its data on. With the job setting "test.pjlTemplate" (the path of a PJL
// template) it writes the PJL job header before the first page's line, for the driver type of
// "test.pjlDrvType" (2 when absent), and the footer after the job end's line. A job with
// "test.noWriter" gets no writer. A "NumberOfCopies" of the writer's own job is written after the
// job start's line.
#include "core/File.h"
#include "pdlsupport/PJLWriter.h"
#include "pdlsupport/WriterFilter.h"
#include "pipeline/Controller.h"
#include "testing/filters/TestFilters.h"

#include <cstdlib>
#include <string>

namespace {

using namespace Qvist;

class RecordingWriterFilter : public WriterFilter {
public:
    RecordingWriterFilter(SmartPtr<Controller> controller, SmartPtr<OutputStream> out)
        : WriterFilter("recordingwriter", WRITER, controller, out) {
        setEnabled(true);
    }

    void startJob() override {
        const std::string path = QvTesting::jobSetting(getJob(), "test.pjlTemplate");
        if (!path.empty()) {
            pjl_ = new PJLWriter;
            const std::string type = QvTesting::jobSetting(getJob(), "test.pjlDrvType");
            pjl_->setDrvType(type.empty() ? 2 : std::atoi(type.c_str()));
            pjl_->setXML(File(path));
        }
        line("startJob");
        // The copies set on this writer's own job (tandem printing sets them per printer).
        if (getJob()->hasProperty("NumberOfCopies", false))
            line("NumberOfCopies " + std::string(getJob()->getProperty("NumberOfCopies")));
    }
    void endJob() override {
        line("endJob");
        if (pjl_)
            pjl_->writeFooterAndJobEndPJL(getOutputStream(), this);
        getOutputStream()->flush();
    }
    void startDocument() override { line("startDocument"); }
    void endDocument() override { line("endDocument"); }
    void startPage() override {
        if (pjl_ && !headerWritten_) {
            pjl_->writeHeader(getOutputStream());
            pjl_->writePJLData(getOutputStream(), getController(), this);
            headerWritten_ = true;
        }
        line("startPage");
    }
    void endPage() override {
        line("endPage");
        getOutputStream()->flush();
    }
    void startNode(SmartPtr<Dom::INode> node) override { line(QvTesting::nodeStartLine(node)); }
    void endNode(SmartPtr<Dom::INode> node) override { line(QvTesting::nodeEndLine(node)); }

private:
    void line(const std::string& text) { write(text + "\n"); }

    SmartPtr<PJLWriter> pjl_;
    bool headerWritten_ = false;
};

} // namespace

extern "C" void RegisterWriterFilter(SmartPtr<Controller> controller, SmartPtr<OutputStream> out,
                                     SmartPtr<SubfilterCore>& writer) {
    if (QvTesting::jobSetting(controller->getJob(), "test.noWriter").empty())
        writer = SmartPtr<SubfilterCore>(SmartPtr<WriterFilter>(new RecordingWriterFilter(controller, out)));
}
