// Test subfilters of the pre-split stage: a pass-through (on when the job sets
// "test.passthrough") and a splitter that makes each page into as many copies as the job's
// "test.split" says (at least two), the copies named "<name> copy <n>".
#include "testing/filters/TestFilters.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace Qvist;

class PassThrough : public QvTesting::TestFilter {
public:
    explicit PassThrough(SmartPtr<Controller> c) : TestFilter("PassThrough", PRE_SPLIT, c) {}
};

class Splitter : public QvTesting::TestFilter {
public:
    Splitter(SmartPtr<Controller> c, int copies) : TestFilter("Splitter", PRE_SPLIT, c), copies_(copies) {}
    void applyFilter(SmartPtr<PageElementCache> cache) override {
        SmartPtr<Dom::INode> page = cache->getFixedPage();
        const std::string name = page->containsAttr("Name") ? page->getAttr("Name").toString() : "page";
        outputPage(cache);
        for (int n = 2; n <= copies_; ++n) {
            SmartPtr<Dom::INode> copy = page->clone();
            copy->setAttr("Name", Dom::Attribute(name + " copy " + std::to_string(n)));
            outputPage(new PageElementCache(copy));
        }
    }

private:
    int copies_;
};

} // namespace

extern "C" void RegisterSubfilter(SmartPtr<Controller> controller,
                                  std::vector<SmartPtr<SubfilterCore>>& out) {
    SmartPtr<SubfilterCore> pass(new PassThrough(controller));
    pass->setEnabled(!QvTesting::jobSetting(controller->getJob(), "test.passthrough").empty());
    out.push_back(pass);
    const std::string split = QvTesting::jobSetting(controller->getJob(), "test.split");
    SmartPtr<SubfilterCore> splitter(new Splitter(controller, std::max(2, std::atoi(split.c_str()))));
    splitter->setEnabled(!split.empty());
    out.push_back(splitter);
}
