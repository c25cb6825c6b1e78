// A test writer library: its writer filter writes each page it is given as canonical page text
// (testing/PageText.h) after a line "page", and a line at each document and job end.
#include "testing/PageText.h"
#include "testing/filters/TestFilters.h"

namespace {

using namespace Qvist;

constexpr unsigned kFixedPageType = 4;

class PageTextWriter : public SubfilterCore {
public:
    PageTextWriter(SmartPtr<Controller> c, SmartPtr<OutputStream> out)
        : SubfilterCore("PageTextWriter", WRITER, c), out_(std::move(out)) {}

    void endDocument() override { out_->write(std::string("endDocument\n")); }
    void endJob() override { out_->write(std::string("endJob\n")); }
    void startNode(SmartPtr<Dom::INode> node) override {
        if (node->getType() == kFixedPageType)
            out_->write("page\n" + QvTesting::pageText(node));
    }

private:
    SmartPtr<OutputStream> out_;
};

} // namespace

extern "C" void RegisterWriterFilter(SmartPtr<Controller> controller, SmartPtr<OutputStream> out,
                                     SmartPtr<SubfilterCore>& writer) {
    writer = new PageTextWriter(controller, out);
}
