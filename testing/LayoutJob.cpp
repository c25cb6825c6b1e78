#include "LayoutJob.h"

#include "PlatformRoot.h"

#include "dom/NodeFactory.h"
#include "driversdk/drvservices/tests/support/RecordingStream.h"
#include "qvplatform/Paths.h"

#include <gtest/gtest.h>

#include <fstream>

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

} // namespace

LayoutJobOutput runLayoutJob(const LayoutJob& job) {
    using namespace Qvist;
    SmartPtr<DrvTesting::RecordingStream> stream(new DrvTesting::RecordingStream);
    {
        SmartPtr<Controller> controller(new Controller(job.threaded));
        openLayoutJob(*controller, job.settings);
        const char* writer = job.writer == LayoutWriter::Pdf ? "Qd6updf.dll" : "recwriter.dll";
        assembleLayoutStages(controller, layoutDriverFolder());
        controller->registerWriterFilter(QvPlatform::Paths::toWindows(binDir() + "/" + writer),
                                         SmartPtr<OutputStream>(stream.get()));
        EXPECT_EQ(controller->getWriterFilters().size(), 1u) << "no writer from " << writer;
        controller->startNode(Dom::NodeFactory::getInstance()->createNodeInstance("Document"));
        for (int n = 1; n <= job.pages; ++n)
            pushLayoutSamplePage(*controller, n);
        controller->endNode();
        controller->endNode();
        controller->clearPipeline();
    }
    LayoutJobOutput out;
    out.bytes = stream->bytes;
    if (job.writer == LayoutWriter::Pdf)
        out.pdf = cutPdf(out.bytes);
    return out;
}

} // namespace QvTesting
