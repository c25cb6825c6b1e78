#include "LayoutJob.h"

#include "PlatformRoot.h"

#include "dom/NodeFactory.h"
#include "driversdk/drvservices/tests/support/RecordingStream.h"
#include "qvplatform/Paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace QvTesting {

namespace {

// The PDF between "%PDF-" and the line of its last "%%EOF", written to a file of the root.
std::string cutPdf(const std::string& bytes) {
    const size_t start = bytes.find("%PDF-");
    const size_t end = bytes.rfind("%%EOF");
    if (start == std::string::npos || end == std::string::npos || end < start) {
        ADD_FAILURE() << "the writer's output holds no whole PDF";
        return "";
    }
    const size_t eol = bytes.find('\n', end);
    const size_t after = eol == std::string::npos ? bytes.size() : eol + 1;
    static int count = 0;
    const std::string file = currentRoot() + "/layout-" + std::to_string(++count) + ".pdf";
    std::ofstream(file, std::ios::binary) << bytes.substr(start, after - start);
    return file;
}

const char* writerLibrary(LayoutWriter writer) {
    switch (writer) {
    case LayoutWriter::Pdf:
        return "Qd6updf.dll";
    case LayoutWriter::PageText:
        return "pagetextwriter.dll";
    default:
        return "recwriter.dll";
    }
}

// The job's documents through the controller, then the job's end.
void pushDocuments(Qvist::Controller& controller, const LayoutJob& job) {
    using namespace Qvist;
    for (int d = 0, number = 1; d < job.documents; ++d) {
        controller.startNode(Dom::NodeFactory::getInstance()->createNodeInstance("Document"));
        for (int n = 1; n <= job.pages; ++n, ++number) {
            if (!job.page) {
                pushLayoutSamplePage(controller, number);
                continue;
            }
            // A page built whole enters as one node with its tree.
            controller.startNode(job.page(number));
            controller.endNode();
        }
        controller.endNode();
    }
    controller.endNode();
}

// The page-text writer's output cut into its pages and lines.
void readPageTexts(LayoutJobOutput& out) {
    std::istringstream lines(out.bytes);
    for (std::string line; std::getline(lines, line);) {
        if (line == "page" || line == "endDocument" || line == "endJob") {
            out.events.push_back(line);
            if (line == "page")
                out.pages.emplace_back();
        } else if (!out.pages.empty()) {
            out.pages.back() += line + "\n";
        }
    }
}

} // namespace

LayoutJobOutput runLayoutJob(const LayoutJob& job) {
    using namespace Qvist;
    SmartPtr<DrvTesting::RecordingStream> stream(new DrvTesting::RecordingStream);
    {
        SmartPtr<Controller> controller(new Controller(job.threaded));
        openLayoutJob(*controller, job.settings);
        const char* writer = writerLibrary(job.writer);
        assembleLayoutStages(controller, layoutDriverFolder());
        controller->registerWriterFilter(QvPlatform::Paths::toWindows(binDir() + "/" + writer),
                                         SmartPtr<OutputStream>(stream.get()));
        EXPECT_EQ(controller->getWriterFilters().size(), 1u) << "no writer from " << writer;
        pushDocuments(*controller, job);
        controller->clearPipeline();
    }
    LayoutJobOutput out;
    out.bytes = stream->bytes;
    if (job.writer == LayoutWriter::Pdf)
        out.pdf = cutPdf(out.bytes);
    if (job.writer == LayoutWriter::PageText)
        readPageTexts(out);
    return out;
}

} // namespace QvTesting
