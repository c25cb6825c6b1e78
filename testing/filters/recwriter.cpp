// A test writer library: its writer filter writes one line per hook and node to its output
// stream, with its hook state bits. Through its own job scope it reads "test.throwOnPage"
// (it throws at the start of that page, counting from 1); a job with "test.noWriter" gets no
// writer.
#include "testing/filters/TestFilters.h"

#include "core/Exception.h"

#include <cstdio>
#include <cstdlib>

namespace {

using namespace Qvist;

class RecordingWriter : public SubfilterCore {
public:
    RecordingWriter(SmartPtr<Controller> c, SmartPtr<OutputStream> out)
        : SubfilterCore("RecordingWriter", WRITER, c), out_(std::move(out)) {}

    void startJob() override { line("startJob"); }
    void endJob() override { line("endJob"); }
    void startDocument() override { line("startDocument"); }
    void endDocument() override { line("endDocument"); }
    void startPage() override {
        ++pages_;
        const std::string failOn = QvTesting::jobSetting(getJob(), "test.throwOnPage");
        if (!failOn.empty() && std::atoi(failOn.c_str()) == pages_)
            throw Exception("RecordingWriter", "page " + std::to_string(pages_));
        line("startPage");
    }
    void endPage() override { line("endPage"); }
    void startNode(SmartPtr<Dom::INode> node) override { line(QvTesting::nodeStartLine(node)); }
    void endNode(SmartPtr<Dom::INode> node) override { line(QvTesting::nodeEndLine(node)); }

private:
    void line(const std::string& text) {
        char bits[16];
        std::snprintf(bits, sizeof bits, " [%02X]\n", getStateBits());
        out_->write(text + bits);
    }

    SmartPtr<OutputStream> out_;
    int pages_ = 0;
};

} // namespace

extern "C" void RegisterWriterFilter(SmartPtr<Controller> controller, SmartPtr<OutputStream> out,
                                     SmartPtr<SubfilterCore>& writer) {
    if (QvTesting::jobSetting(controller->getJob(), "test.noWriter").empty())
        writer = new RecordingWriter(controller, out);
}
